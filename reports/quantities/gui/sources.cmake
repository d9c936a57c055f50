list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MengdeberegningView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KorreksjonsfaktorerDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KostnaderView.cpp)
