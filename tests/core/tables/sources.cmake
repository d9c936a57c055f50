list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BlockedVectorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableCommandTest.cpp)
