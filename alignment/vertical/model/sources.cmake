list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Vinkelpunkt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Vertikalkurvatur.cpp)
