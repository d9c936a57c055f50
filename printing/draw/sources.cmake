list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TittelfeltTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftTegner.cpp)
