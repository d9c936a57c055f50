list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/KnekkDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningListeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningerView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningTegnerDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StikkrenneDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StikkrenneTegnerDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StikkrenneView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tallfelt.cpp
)
