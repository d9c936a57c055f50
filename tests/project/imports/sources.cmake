list(APPEND TAVO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ImportTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SkadetImportTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TverrprofilFilerTest.cpp)
