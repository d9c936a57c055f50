# The registration of the bands' windows with the program.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BandsGuiRegistration.cpp
)
