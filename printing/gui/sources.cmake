list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ForhaandsvisningSide.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ForhaandsvisningVindu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GenereltPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HorisontalplanSider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Sidebilde.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TegnerPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TittelfeltDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TverrprofilArk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftBatchDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtskriftsDialoger.cpp)
