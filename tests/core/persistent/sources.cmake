list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ClassDeclarationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PersistentGeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PersistentTest.cpp)
