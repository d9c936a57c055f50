#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs the whole suite there. No error is tolerated: the
# first report of either sanitizer ends the test program that made it, so the
# suite passes only when it is clean. Extra ctest arguments are passed on
# (for example -R Grid).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh --tests

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Benchmarks are left out: they are timed by hand, not run by ctest.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
cmake --build build-sanitize -j4

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
# Leak detection runs at the end of every test program. Leaks of system libraries
# that the program cannot free are listed in tools/lsan.supp, each with its reason.
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp"
cd build-sanitize
ctest --output-on-failure -j4 --timeout 900 "$@"
