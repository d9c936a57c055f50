list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HistoryService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReferanseRegister.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UndoService.cpp)
