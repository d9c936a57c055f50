list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GrafiskVinduTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DragWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfilnummerNavigasjonTest.cpp)
