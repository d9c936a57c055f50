list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LedningerRubrikkDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfiltegnerDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RubrikkSider.cpp)
