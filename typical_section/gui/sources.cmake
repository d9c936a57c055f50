# The views and dialogs of the typical section: the point table of a variable and
# its dialogs, the parameter view, the typical-section view with its parameter list,
# and the clean-up and extent dialogs.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VariabelDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VariabelView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OppryddingDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtstrekningDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParameterListeView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalprofilParameterView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NormalprofilView.cpp)
