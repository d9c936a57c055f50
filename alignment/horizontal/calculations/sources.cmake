list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Beregninger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Chain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NearestEndSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Vinkelenhet.cpp
)
