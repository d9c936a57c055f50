list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GeometriTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TilfeldigeLedningerTest.cpp)
