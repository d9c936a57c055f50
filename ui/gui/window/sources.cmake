# The graphic window: base widget, navigation, editing tools, rulers and corner,
# drag windows and drag handles.
list(APPEND TAVO_GUI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DragWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GrafiskVindu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Linjal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NavigationTools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SyncWindowGui.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProfilnummerNavigasjon.cpp)
