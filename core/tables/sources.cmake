list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TabellBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabellDoc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabellHandling.cpp)
