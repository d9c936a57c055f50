list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TittelfeltTegnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftTegnerTest.cpp)
