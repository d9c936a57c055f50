# The device context every drawer draws on, and its recording form for tests.
list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DCColours.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DCBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Region.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordingDC.cpp)
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/QtDC.cpp)
