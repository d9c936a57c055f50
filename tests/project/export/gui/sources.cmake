list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AlternativerDlgTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EksportKommandoerTest.cpp)
