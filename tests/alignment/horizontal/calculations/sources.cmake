list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BeregningerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainTest.cpp)
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VinkelenhetTest.cpp)
