list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SystemErrorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpAppTest.cpp)
