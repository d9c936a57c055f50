list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WindowUtilitiesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FloatEditTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextFieldsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeButtonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableBoxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoteTabTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgressDialogTest.cpp)
