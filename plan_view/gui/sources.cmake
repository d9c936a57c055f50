list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalplanVindu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlanDialoger.cpp)
