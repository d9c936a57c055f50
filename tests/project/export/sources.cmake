list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DXFEksportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EksportFilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LagdefinisjonerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KonstruksjonEksportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilEksportTest.cpp
)
