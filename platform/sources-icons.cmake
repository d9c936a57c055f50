# The program's icons (resources/icons), for menus, tool bars and buttons.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/Icon.cpp)
