list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalplanTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KonstruksjonTegner.cpp)
