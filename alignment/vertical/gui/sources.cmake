list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DialogLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalVinkelpunktDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VinkelpunktDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturDataView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturTegnerDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturRedigering.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturGripeboks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturVindu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VerticalViews.cpp)
