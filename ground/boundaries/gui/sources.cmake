list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleTabellView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleDialoger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleTabellViews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleVisninger.cpp)
