#!/bin/sh
# Sets up a Debian 12 machine (with the optional test oracles), builds everything
# and runs all tests.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh --tests
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
cd build
ctest --output-on-failure -j "$(nproc)" --timeout 600
