list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Ledningsknekk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Ledning.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Ledninger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningskategoriKatalog.cpp)
