list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DataViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VinduTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TegnerBildeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaysInTest.cpp)
