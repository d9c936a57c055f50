# The program's own settings file (tavowin.ini): where it lies, its defaults and
# the values the shell reads at start.
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Innstillinger.cpp)
