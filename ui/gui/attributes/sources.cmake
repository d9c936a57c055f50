# Sample buttons of colours, pens, fills and fonts; the pen and fill dialogs; the entry list with pen samples.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PropertyButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PennDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PennEksempelListe.cpp)
