list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LedningsknekkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningerTest.cpp)
