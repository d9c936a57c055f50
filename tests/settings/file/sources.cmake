list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InnstillingerTest.cpp)
