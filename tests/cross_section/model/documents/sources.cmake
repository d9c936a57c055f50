list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagringTest.cpp)
