list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VisningsKommandoerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VisningsregningTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SynkroniseringTest.cpp)
