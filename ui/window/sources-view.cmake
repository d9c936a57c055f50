# View history, view arithmetic, process-wide view options and window
# synchronisation of the graphic windows.
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VisningsKommandoer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Visningsregning.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VisningsValg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Synkronisering.cpp)
