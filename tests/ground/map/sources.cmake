list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CurvePoolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DxfKartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DxfKartObjectCoordinatesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExampleMapsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KartStreamTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KartTegnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SosiKartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TerrengTest.cpp)
