list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TableBaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordingDocTest.cpp)
