list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VegprofilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoadCasesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuantitiesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConstructionCalculationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DocumentBindingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CalculationAllocationTest.cpp)
