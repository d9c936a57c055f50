list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StandardDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ElementDlgTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberFieldsTest.cpp)
