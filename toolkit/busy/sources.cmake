list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Busy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventTurn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatusObserver.cpp)
