# Window controls of the toolkit: GUI through and through.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WindowUtilities.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FloatEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberFields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextFields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgressDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModuleIterator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableBoxList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableBoxEditing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableBoxDrawing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoteTab.cpp)
