list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ForhaandsvisningTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftBatchDlgTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PdfTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalplanArkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkriverDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TegnerPageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilPdfTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftsfeilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TittelfeltBildeTest.cpp)
