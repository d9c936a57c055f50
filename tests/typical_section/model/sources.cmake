list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ParameterTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalprofilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StreamTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlignmentExtentTest.cpp)
