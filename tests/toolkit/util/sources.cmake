list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VersionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadStringTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlaceholdersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PathsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LaantTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ByteOrderMarkTest.cpp)
