list(APPEND TAVO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParsellHandlingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MadeValuesTest.cpp)
