# Checks every source below ROOT against the layout rules (cmake/LayoutRules.cmake):
#   - a file includes (#include "dir/...") only its own subsystem folder and the
#     folders before it in TAVO_SUBSYSTEMS; tests/<folder>/ counts as <folder>;
#   - GUI-free code (outside gui/ folders and toolkit/controls) includes neither a Qt
#     GUI header nor a file of a GUI folder.
# Fails with one line per offending include. ROOT is the source tree, or a fixture
# tree shaped like it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LayoutRules.cmake)

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "CheckLayout: ROOT must name the source tree")
endif()

tavo_top_folders(tops)

set(files)
foreach(top IN LISTS tops)
    foreach(base "${ROOT}/${top}" "${ROOT}/tests/${top}")
        file(GLOB_RECURSE found "${base}/*.h" "${base}/*.hpp" "${base}/*.cpp")
        list(APPEND files ${found})
    endforeach()
endforeach()
list(SORT files)

set(failures "")
foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    set(is_test FALSE)
    set(where "${rel}")
    if(rel MATCHES "^tests/")
        set(is_test TRUE)
        string(SUBSTRING "${rel}" 6 -1 where)
    endif()
    tavo_layer_index("${where}" own)
    if(own EQUAL -1)
        string(APPEND failures "${rel}: lies in no subsystem folder\n")
        continue()
    endif()
    list(GET TAVO_SUBSYSTEMS ${own} own_name)

    tavo_path_includes("${f}" includes)
    foreach(inc IN LISTS includes)
        tavo_layer_index("${inc}" other)
        if(other GREATER own)
            list(GET TAVO_SUBSYSTEMS ${other} other_name)
            string(APPEND failures "${rel} includes ${inc}: ${other_name}/ comes after ${own_name}/\n")
        endif()
    endforeach()

    # Test programs of widgets sit next to the model tests of their folder; the GUI
    # rule is for the libraries, where the build keeps them apart.
    if(NOT is_test AND NOT rel MATCHES "${TAVO_GUI_PATH_REGEX}")
        tavo_gui_free_violations("${f}" hits)
        foreach(hit IN LISTS hits)
            string(APPEND failures "${rel} is GUI-free but has ${hit}\n")
        endforeach()
    endif()
endforeach()

if(failures)
    # NOTICE keeps each line whole (FATAL_ERROR would wrap it).
    message(NOTICE "Layout rules broken:\n${failures}")
    message(FATAL_ERROR "layout check failed")
endif()
list(LENGTH files count)
message(STATUS "layout ok (${count} files)")
