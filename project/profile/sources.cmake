list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LengdeprofilTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LengdeprofilVinduEgenskaper.cpp)
