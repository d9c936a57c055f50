list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HoeydeRubrikk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LedningRubrikk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LengdeprofilRubrikk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StikkrenneRubrikk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VegRubrikker.cpp)
