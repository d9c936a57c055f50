list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Crossing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SamePoint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Stasjon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TallFormat.cpp)
