list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Profilinndeling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Sideforskyvning.cpp)
