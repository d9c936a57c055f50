list(APPEND TAVO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParsellTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ParsellFilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParsellNedtakingTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ParsellBeregningTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParsellSkrivefeilTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ParsellRettingTest.cpp)
