list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VegParameter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalprofilParameter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalprofilParametre.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Normalprofil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalprofilRapport.cpp)
