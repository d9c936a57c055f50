list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Beregning.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Komponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Meldingskanal.cpp)
