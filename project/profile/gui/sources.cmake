list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LengdeprofilTegnerDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LengdeprofilVindu.cpp)
