list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Version.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadString.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ByteOrderMark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PassedOver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Placeholders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Paths.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TypedNumber.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/Version.cpp PROPERTIES
    COMPILE_DEFINITIONS TAVO_VERSION="${PROJECT_VERSION}")
