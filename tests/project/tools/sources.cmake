list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/OpprettLedningTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VerktoeyTest.cpp)
