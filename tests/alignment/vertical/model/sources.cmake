list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VinkelpunktTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturTest.cpp)
