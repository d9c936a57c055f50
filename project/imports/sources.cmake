list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ParsellImport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilFiler.cpp
)
