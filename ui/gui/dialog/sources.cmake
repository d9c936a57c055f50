# Dialog bases (dialog, property page, property sheet) and the element dialogs.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StandardDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ElementDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Kontroller.cpp)
