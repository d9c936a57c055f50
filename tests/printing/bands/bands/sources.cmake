list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RubrikkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HoeydeRubrikkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningRubrikkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VegRubrikkerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LengdeprofilRubrikkTest.cpp)
