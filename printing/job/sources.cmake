list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrintServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Skriver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Utskrift.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Utskriftsloekke.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftBatch.cpp)
