# Open and save dialogs; the bases of the import and export dialogs.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OpenSaveDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportExportDialog.cpp)
