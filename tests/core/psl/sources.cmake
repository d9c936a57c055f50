list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InputBufferTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PslFixtureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PslReaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PslWriterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoadRangeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StorableTest.cpp)
