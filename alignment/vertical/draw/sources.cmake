list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VertikalkurvaturVinduEgenskaper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Strikk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Treff.cpp)
