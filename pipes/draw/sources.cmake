list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StikkrenneTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningerTegner.cpp)
