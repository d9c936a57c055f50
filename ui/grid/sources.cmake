list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RutenettGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RutenettTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RutenettSystemTegner.cpp)
