# The registration of printing's windows with the program.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrintingGuiRegistration.cpp
)
