list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DatoTekst.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProsjektRapport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Rapportstiler.cpp)
