list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Skillelinje.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Lagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KorrigertLagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LeseDokument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleTabell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TodeltLagskilleTabell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskillePunkter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PakkedePunkter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagskilleRapport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BordybdeLagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KartLagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NivellementLagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkraamaalLagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaterstangLagskille.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LesTall.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BoundaryRegistration.cpp)
