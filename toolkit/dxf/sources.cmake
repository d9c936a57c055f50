list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BusyParser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Element.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Entities.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Error.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Parser.cpp)
