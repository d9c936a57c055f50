list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProsjektTilstand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Vindusarrangement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VindusTilstand.cpp
)
