list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ClassTags.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoreRegistration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Registration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupValues.cpp)
