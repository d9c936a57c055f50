list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrintServicesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftBatchTest.cpp)
