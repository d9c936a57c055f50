list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkillelinjeTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VegprofilTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilTegner.cpp)
