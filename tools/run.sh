#!/bin/sh
# Sets up a Debian 12 machine, builds Tavo and starts it.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tavo
exec build/app/gui/tavo "$@"
