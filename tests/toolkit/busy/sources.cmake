list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BusyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatusObserverTest.cpp)
