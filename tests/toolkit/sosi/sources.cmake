list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FeatureRegisterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SosiReaderTest.cpp)
