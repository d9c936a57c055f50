# Named presets of settings objects: preset files, the default preset and the user's order.
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Oppsett.cpp)
