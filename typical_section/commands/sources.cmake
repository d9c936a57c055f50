list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NormalprofilHandling.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VariabelPunktKommandoer.cpp)
