list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkillelinjeTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagTegner.cpp)
