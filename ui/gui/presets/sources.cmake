# Dialogs and property pages with named presets; the presets and naming dialogs.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OppsettDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ValgDlg.cpp)
