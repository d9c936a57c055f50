list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Class.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Errors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KastFeil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Master.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PersistentReference.cpp
    ${CMAKE_CURRENT_LIST_DIR}/XLesefeil.cpp)
