list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MengdeberegningViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KostnaderViewTest.cpp)
