list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BeregningDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HKElementDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalkurvaturDataView.cpp)
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HKTegnerDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalkurvaturVindu.cpp)
