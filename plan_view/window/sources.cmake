list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalplanVinduEgenskaper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Vinkelpunkt.cpp)
