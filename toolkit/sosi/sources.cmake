list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Element.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeatureRegister.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GraphicElement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IStream.cpp)
