# Checks that every view class name ("class LedningerView": the name the view
# register and the stored window arrangements know a view by) is written once in the
# program's sources below ROOT, outside comments; the views and the reader of stored
# arrangements name them through core/registration/ViewClassNames.h (tests may
# repeat them). Fails with one line per name written more than once. ROOT is the
# source tree, or a fixture tree shaped like it.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LayoutRules.cmake)

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "CheckViewClassNames: ROOT must name the source tree")
endif()

tavo_top_folders(tops)

set(files)
foreach(top IN LISTS tops)
    file(GLOB_RECURSE found "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.hpp" "${ROOT}/${top}/*.cpp")
    list(APPEND files ${found})
endforeach()
list(SORT files)

set(literal_regex "\"class [A-Za-z_][A-Za-z0-9_]*\"")
set(names)
foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${ROOT}" "${f}")
    file(STRINGS "${f}" lines REGEX "${literal_regex}")
    foreach(line IN LISTS lines)
        # What follows "//" at the start or after a blank is a comment.
        string(REGEX REPLACE "(^|[ \t])//.*$" "" code "${line}")
        string(REGEX MATCHALL "${literal_regex}" found "${code}")
        foreach(literal IN LISTS found)
            string(REGEX REPLACE "^\"class (.*)\"$" "\\1" name "${literal}")
            list(APPEND names ${name})
            list(APPEND where_${name} ${rel})
        endforeach()
    endforeach()
endforeach()

set(failures "")
set(distinct ${names})
list(REMOVE_DUPLICATES distinct)
list(SORT distinct)
foreach(name IN LISTS distinct)
    list(LENGTH where_${name} count)
    if(count GREATER 1)
        list(JOIN where_${name} ", " places)
        string(APPEND failures "\"class ${name}\" is written ${count} times: ${places}\n")
    endif()
endforeach()

if(failures)
    message(NOTICE "View class names written more than once:\n${failures}")
    message(FATAL_ERROR "view class name check failed")
endif()
list(LENGTH distinct count)
message(STATUS "view class names ok (${count} names)")
