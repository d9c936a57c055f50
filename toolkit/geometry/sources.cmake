list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectCoordinates.cpp)
