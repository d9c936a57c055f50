list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Tverrprofil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EnkeltTverrprofil.cpp)
