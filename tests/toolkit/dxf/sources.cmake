list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DxfFixturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DxfParserTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DxfQuickPathsTest.cpp)
