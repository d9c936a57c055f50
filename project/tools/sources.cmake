list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OpprettLedning.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Verktoey.cpp)
