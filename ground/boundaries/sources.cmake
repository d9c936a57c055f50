list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Skillelinje.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Lagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KorrigertLagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LeseDokument.cpp)
