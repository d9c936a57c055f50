# Configures a small outer project that adds the source tree with add_subdirectory(),
# as a project that embeds Tavo would. Fails when the configuration fails, for
# example when a CMake file takes the outer tree's source or binary folder for its own.
# SOURCE is the Tavo source tree, WORK an empty scratch folder, GENERATOR the one to use.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/outer")
file(WRITE "${WORK}/outer/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(Outer LANGUAGES C CXX)
add_subdirectory(\"${SOURCE}\" tavo)
")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${WORK}/outer" -B "${WORK}/build" -G "${GENERATOR}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Tavo does not configure as a subproject:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "configures as a subproject")
