list(APPEND TAVO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ArcSplitter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurvePool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DxfKartLeser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Kart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KartLesere.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KartTegner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapRegistration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfileLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SegmentIndex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Terreng.cpp)
