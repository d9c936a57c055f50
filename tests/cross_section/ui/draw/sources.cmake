list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SkillelinjeTegnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagTegnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VegprofilTegnerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilTegnerTest.cpp)
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gui/SectionPictureTest.cpp)
