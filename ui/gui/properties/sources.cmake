# The scale dialog, the grid settings dialog and the properties and centre dialogs of
# graphic windows.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EgenskaperDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MaalestokkDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RutenettSystemDlg.cpp)
