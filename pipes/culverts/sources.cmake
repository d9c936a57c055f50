list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Stikkrenne.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Stikkrenner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StikkrenneRapport.cpp)
