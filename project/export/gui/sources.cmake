list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AlternativerDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EksportKommandoer.cpp)
