list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalplanTegnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KonstruksjonTegnerTest.cpp)
