# Helpers that every folder uses to declare its targets.
#
#   tavo_library(<name> [GUI] SOURCES ... [DEPS ...])
#     A static library. Without GUI it is GUI-free: it may link Qt Core but never
#     Qt Gui, Widgets or PrintSupport, and no source of it may include their headers.
#
#   tavo_test(<name> [GUI] SOURCES ... [DEPS ...])
#     A GoogleTest program run by ctest. The shared test main gives every run a
#     fresh HOME and XDG folders; GUI tests run on Qt's offscreen platform.

set(TAVO_FORBIDDEN_QT_LIBS Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Svg Qt6::Test)

function(tavo_library name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(ARG_GUI)
        set_property(TARGET ${name} PROPERTY TAVO_GUI TRUE)
        tavo_precompile_headers(${name} GUI)
    else()
        set_property(TARGET ${name} PROPERTY TAVO_GUI FALSE)
        set_property(GLOBAL APPEND PROPERTY TAVO_GUI_FREE_TARGETS ${name})
        foreach(dep IN LISTS ARG_DEPS)
            if(dep IN_LIST TAVO_FORBIDDEN_QT_LIBS)
                message(FATAL_ERROR "${name} is GUI-free and must not link ${dep}; put that code in a gui/ folder.")
            endif()
            if(TARGET ${dep})
                get_property(dep_gui TARGET ${dep} PROPERTY TAVO_GUI)
                if(dep_gui)
                    message(FATAL_ERROR "${name} is GUI-free and must not link the GUI target ${dep}.")
                endif()
            endif()
        endforeach()
        # Fail the build itself, not just a test, when a GUI header sneaks in.
        add_custom_command(TARGET ${name} PRE_LINK
            COMMAND ${CMAKE_COMMAND} -DTARGET_NAME=${name}
                    "-DSOURCES=${ARG_SOURCES}" -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
                    -P ${PROJECT_SOURCE_DIR}/cmake/CheckGuiFree.cmake
            VERBATIM)
    endif()
endfunction()

function(tavo_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} tavo_test_main_gui)
        tavo_precompile_headers(${name} GUI_TEST)
        set(env "QT_QPA_PLATFORM=offscreen")
    else()
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} tavo_test_main)
        tavo_precompile_headers(${name} TEST)
        set(env "QT_QPA_PLATFORM=offscreen")
    endif()
    tavo_unity_build(${name})
    target_compile_definitions(${name} PRIVATE
        TAVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        TAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        TAVO_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        # One variable per property: a list in ENVIRONMENT loses all but its first
        # entry on the way through the discovered tests' properties.
        PROPERTIES ENVIRONMENT "${env}"
                   ENVIRONMENT_MODIFICATION "TAVO_TEST_ARTIFACTS=set:${PROJECT_BINARY_DIR}/test-artifacts"
                   TIMEOUT 300)
endfunction()

# Gathers the pieces of one subsystem folder. Every topic folder holds a
# sources.cmake that appends to TAVO_SOURCES (GUI-free) and TAVO_GUI_SOURCES
# (widgets), using ${CMAKE_CURRENT_LIST_DIR} for its paths, and does nothing else:
# a library's dependencies are named in its subsystem's own CMakeLists.txt, so they
# can be read in one place. Folders that are subsystems of their own (printing/bands
# inside printing) are left to their own CMakeLists.
macro(tavo_collect_sources)
    set(TAVO_SOURCES)
    set(TAVO_GUI_SOURCES)
    file(GLOB_RECURSE _tavo_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sources*.cmake)
    list(SORT _tavo_parts)
    file(RELATIVE_PATH _tavo_here ${TAVO_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
    # A test folder mirrors its subsystem: tests/printing leaves tests/printing/bands
    # to that folder's own test programs as printing leaves printing/bands.
    string(REGEX REPLACE "^tests/" "" _tavo_here "${_tavo_here}")
    foreach(_p IN LISTS _tavo_parts)
        file(RELATIVE_PATH _rel ${CMAKE_CURRENT_SOURCE_DIR} ${_p})
        set(_skip FALSE)
        foreach(_sub IN LISTS TAVO_SUBSYSTEMS)
            if(NOT _sub STREQUAL _tavo_here AND _sub MATCHES "^${_tavo_here}/")
                string(LENGTH "${_tavo_here}/" _len)
                string(SUBSTRING "${_sub}" ${_len} -1 _inner)
                if(_rel MATCHES "^${_inner}/")
                    set(_skip TRUE)
                endif()
            endif()
        endforeach()
        if(NOT _skip)
            include(${_p})
            if(DEFINED TAVO_DEPS OR DEFINED TAVO_GUI_DEPS)
                message(FATAL_ERROR "${_p} names dependencies; name them in the subsystem's CMakeLists.txt.")
            endif()
        endif()
    endforeach()
endmacro()

# One subsystem folder: target <name> from its GUI-free sources and <name>_gui
# from its widget sources.
function(tavo_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPS;GUI_DEPS" ${ARGN})
    tavo_collect_sources()
    if(TAVO_SOURCES)
        tavo_library(${name} SOURCES ${TAVO_SOURCES} DEPS ${ARG_DEPS})
    endif()
    if(TAVO_GUI_SOURCES)
        set(base)
        if(TAVO_SOURCES)
            set(base ${name})
        endif()
        tavo_library(${name}_gui GUI SOURCES ${TAVO_GUI_SOURCES}
            DEPS ${base} ${ARG_DEPS} ${ARG_GUI_DEPS} platform_gui Qt6::Widgets)
    endif()
endfunction()

# Tests of one subsystem folder: <name>_tests and <name>_gui_tests, each with the
# Setup.cpp (or GuiSetup.cpp) of the test folder that defines TavoTestSetup().
# Topic folders hold sources.cmake appending to TAVO_SOURCES / TAVO_GUI_SOURCES; the
# test programs' dependencies are named in the test folder's CMakeLists.txt.
function(tavo_subsystem_tests name)
    cmake_parse_arguments(ARG "" "" "DEPS;GUI_DEPS" ${ARGN})
    tavo_collect_sources()
    if(TAVO_SOURCES)
        tavo_test(${name}_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Setup.cpp ${TAVO_SOURCES}
            DEPS ${ARG_DEPS})
    endif()
    if(TAVO_GUI_SOURCES)
        tavo_test(${name}_gui_tests GUI SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/GuiSetup.cpp ${TAVO_GUI_SOURCES}
            DEPS ${ARG_DEPS} ${ARG_GUI_DEPS})
    endif()
endfunction()
