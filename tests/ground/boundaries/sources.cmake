list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkillelinjeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleTest.cpp)
