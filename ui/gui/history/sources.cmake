# The command-history dialog and the undo and redo buttons with drop-down lists.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CommandHistoryDialog.cpp)
