list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VariabelViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterListeViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalprofilViewsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaysInTest.cpp)
