list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LedningTegnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StikkrenneTegnerTest.cpp)
