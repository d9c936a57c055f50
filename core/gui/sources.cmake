# Grid views of table documents and the typed columns of their quantities.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NumberFieldKinds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextFieldKinds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TypedColumns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TabellView.cpp)
