list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilVindu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TegnerDialoger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilVinduEgenskaperDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilDataView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfilView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfilinndelingView.cpp)
