list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Element.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ElementStream.cpp)
