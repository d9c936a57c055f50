list(APPEND TAVO_GUI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RubrikkSiderTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PdfTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LedningerRubrikkDlgTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RubrikktittelBildeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaysInTest.cpp)
