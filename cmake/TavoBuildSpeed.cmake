# Keeps the build short on a small machine.
#
# Precompiled headers: the standard library, Qt and GoogleTest headers are parsed
# once for each kind of target rather than once for every source file. One small
# target a kind precompiles them (tavo_pch_gui, tavo_pch_test, tavo_pch_gui_test);
# every target of that kind reuses its header, so a clean build compiles three
# headers instead of one for each target. The kinds differ in what they may see: a
# GUI-free test gets no Qt Gui or Widgets header, and GUI-free libraries get none
# at all.
#
#   tavo_precompile_headers(<target> GUI|TEST|GUI_TEST)
#
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to build without them, for
# example to check that every file includes what it uses.
#
# ccache: see tavo_use_ccache below.
#
# Unity builds: a test program's files are compiled a few at a time as one unit
# (TAVO_UNITY_BUILD, on by default), which saves parsing the same headers again and
# compiling the same templates. A test file that cannot share a unit (its file-local
# helpers would clash with another file's) is named in its folder's CMakeLists.txt
# with tavo_unity_build_skip(); a program whose files mostly clash turns UNITY_BUILD
# off there.

# ccache, when installed, compiles every file. It caches a file compiled with a
# precompiled header only when its sloppiness includes pch_defines and time_macros
# (it cannot see the defines and time macros inside the header); where the user's
# ccache configuration lacks them, the compiler is started with them added to it.
function(tavo_use_ccache)
    find_program(CCACHE_PROGRAM ccache)
    if(NOT CCACHE_PROGRAM)
        return()
    endif()
    set(launcher ${CCACHE_PROGRAM})
    execute_process(COMMAND ${CCACHE_PROGRAM} --get-config sloppiness
        OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0)
        string(REPLACE " " "" sloppiness "${sloppiness}")
        string(REPLACE "," ";" sloppiness "${sloppiness}")
        set(missing FALSE)
        foreach(needed pch_defines time_macros)
            if(NOT needed IN_LIST sloppiness)
                list(APPEND sloppiness ${needed})
                set(missing TRUE)
            endif()
        endforeach()
        if(missing)
            list(JOIN sloppiness "," sloppiness)
            find_program(TAVO_ENV_PROGRAM env REQUIRED)
            set(launcher ${TAVO_ENV_PROGRAM} CCACHE_SLOPPINESS=${sloppiness} ${CCACHE_PROGRAM})
            message(STATUS "ccache runs with sloppiness ${sloppiness}, so that it caches files compiled with a precompiled header")
        endif()
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher} PARENT_SCOPE)
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher} PARENT_SCOPE)
endfunction()

option(TAVO_UNITY_BUILD "Compile the test programs' files a few at a time as one unit" ON)
set(TAVO_UNITY_BATCH_SIZE 8 CACHE STRING "Test files in one unity unit")

set(TAVO_PCH_STD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <filesystem> <fstream> <functional> <iosfwd> <istream> <limits> <map>
    <memory> <optional> <ostream> <set> <sstream> <stdexcept> <string>
    <string_view> <utility> <vector>)

set(TAVO_PCH_QT_HEADERS
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGridLayout>
    <QGroupBox> <QHBoxLayout> <QImage> <QKeyEvent> <QKeySequence> <QLabel>
    <QLineEdit> <QListWidget> <QMdiArea> <QMdiSubWindow> <QMenu> <QMouseEvent>
    <QPainter> <QPointer> <QPushButton> <QRadioButton> <QString> <QTimer>
    <QVBoxLayout> <QWidget>)

set(TAVO_PCH_TEST_HEADERS <gtest/gtest.h>)
set(TAVO_PCH_GUI_TEST_HEADERS <gtest/gtest.h> <QSignalSpy> <QTest>)

# The targets that hold the precompiled headers. Each is compiled with what its
# users are compiled with (Qt's and GoogleTest's definitions, position-independent
# code), since a precompiled header is used only by a compile that matches it.
function(tavo_precompiled_header_targets)
    set(stub ${PROJECT_BINARY_DIR}/generated/pch/Empty.cpp)
    if(NOT EXISTS ${stub})
        file(WRITE ${stub} "// Compiled so that the target precompiles its header.\n")
    endif()

    add_library(tavo_pch_gui OBJECT ${stub})
    target_link_libraries(tavo_pch_gui PRIVATE Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
    target_precompile_headers(tavo_pch_gui PRIVATE ${TAVO_PCH_STD_HEADERS} ${TAVO_PCH_QT_HEADERS})

    add_library(tavo_pch_test OBJECT ${stub})
    target_link_libraries(tavo_pch_test PRIVATE GTest::gtest GTest::gmock Qt6::Core)
    target_precompile_headers(tavo_pch_test PRIVATE ${TAVO_PCH_STD_HEADERS} ${TAVO_PCH_TEST_HEADERS})

    add_library(tavo_pch_gui_test OBJECT ${stub})
    target_link_libraries(tavo_pch_gui_test PRIVATE GTest::gtest GTest::gmock
        Qt6::Widgets Qt6::PrintSupport Qt6::Svg Qt6::Test)
    target_precompile_headers(tavo_pch_gui_test PRIVATE
        ${TAVO_PCH_STD_HEADERS} ${TAVO_PCH_QT_HEADERS} ${TAVO_PCH_GUI_TEST_HEADERS})
    tavo_same_test_case_folders(tavo_pch_gui_test)

    foreach(t tavo_pch_gui tavo_pch_test tavo_pch_gui_test)
        set_target_properties(${t} PROPERTIES POSITION_INDEPENDENT_CODE ON UNITY_BUILD OFF)
    endforeach()
endfunction()

# Qt Test defines the test's build and source folder for QFINDTESTDATA, which
# Tavo's tests do not use; the folders differ from program to program and would
# keep one precompiled header from serving them all.
function(tavo_same_test_case_folders target)
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()

function(tavo_precompile_headers target kind)
    if(kind STREQUAL "GUI")
        target_precompile_headers(${target} REUSE_FROM tavo_pch_gui)
    elseif(kind STREQUAL "TEST")
        target_precompile_headers(${target} REUSE_FROM tavo_pch_test)
    elseif(kind STREQUAL "GUI_TEST")
        target_precompile_headers(${target} REUSE_FROM tavo_pch_gui_test)
        tavo_same_test_case_folders(${target})
    else()
        message(FATAL_ERROR "tavo_precompile_headers: unknown kind ${kind}")
    endif()
endfunction()

# A test program compiled a few files at a time.
function(tavo_unity_build target)
    if(TAVO_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TAVO_UNITY_BATCH_SIZE})
        # In a unit every test file is an included file, and GCC warns when a class
        # of an included file (a TEST_F) derives from a type of an anonymous
        # namespace (its fixture), as it should in a header.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()

# Test files of the current folder that are compiled on their own in a unity build:
# their file-local helpers have the names of another file's in the same unit.
function(tavo_unity_build_skip)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
