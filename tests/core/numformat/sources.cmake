list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CrossingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberFormatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StasjonTest.cpp)
