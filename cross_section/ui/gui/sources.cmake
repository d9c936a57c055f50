list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilVindu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TegnerDialoger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilVinduEgenskaperDlg.cpp)
