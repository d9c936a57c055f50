list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OppsettDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SidePresetsTest.cpp)
