# The registration of the subsystem's views with the program.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VerticalGuiRegistration.cpp
)
