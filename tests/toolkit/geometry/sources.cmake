list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectCoordinatesTest.cpp)
