list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ControlCharacterRefusal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputBuffer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoadRange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Storable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TIStream_PSL.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TOStream_PSL.cpp)
