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
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(ARG_GUI)
        set_property(TARGET ${name} PROPERTY TAVO_GUI TRUE)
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
                    -P ${CMAKE_SOURCE_DIR}/cmake/CheckGuiFree.cmake
            VERBATIM)
    endif()
endfunction()

function(tavo_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} tavo_test_main_gui)
        set(env "QT_QPA_PLATFORM=offscreen")
    else()
        target_link_libraries(${name} PRIVATE ${ARG_DEPS} tavo_test_main)
        set(env "QT_QPA_PLATFORM=offscreen")
    endif()
    target_compile_definitions(${name} PRIVATE
        TAVO_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
        TAVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        TAVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${env};TAVO_TEST_ARTIFACTS=${CMAKE_BINARY_DIR}/test-artifacts"
                   TIMEOUT 300)
endfunction()
