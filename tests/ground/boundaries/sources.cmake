list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkillelinjeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkillelinjeProfilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleTabellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TodeltTabellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KindsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoredFormTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PakkedePunkterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RapportTest.cpp)
