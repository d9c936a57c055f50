list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Erstatt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TiTabell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DxfSenterlinje.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SosiSenterlinje.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KofSenterlinje.cpp)
