list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalkurvaturTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalkurvaturVinduEgenskaper.cpp)
