list(APPEND TAVO_SOURCES ${CMAKE_CURRENT_LIST_DIR}/LengdeprofilUtskriftTest.cpp ${CMAKE_CURRENT_LIST_DIR}/EksempelPlanTest.cpp)
