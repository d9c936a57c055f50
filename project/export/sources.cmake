list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DXFEksport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EksportFil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KonstruksjonEksport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Lagdefinisjoner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParsellEksport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilEksport.cpp
)
