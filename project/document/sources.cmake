list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Parsell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParsellRapport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParsellFil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProsjektTverrprofil.cpp
)
