list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProjectFileInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TCompressor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZipStream.cpp)
