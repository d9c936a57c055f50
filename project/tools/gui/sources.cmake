list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OpprettLedningDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VerktoeyDialoger.cpp)
