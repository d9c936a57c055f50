list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VinkelpunktHandling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturHandling.cpp)
