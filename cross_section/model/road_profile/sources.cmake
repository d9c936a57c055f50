list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RoadProfileLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AreaSums.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Vegprofil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VegprofilSide.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Massebalanse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConstructionCalculation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrossSectionBinding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlopeTickWalk.cpp)
