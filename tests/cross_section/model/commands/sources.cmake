list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilHandlingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PunktHandlingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfilinndelingHandlingTest.cpp)
