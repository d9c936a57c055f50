#!/bin/sh
# Runs the sequence walk long: SEEDS seeds from FIRST (1 unless given), each seed a
# walk of STEPS steps on the sample project and one on a new project, each in a
# test program of its own, with the whole walk's steps counted. Every failure is
# reported with its seed and the shortest sequence that still fails, as a line to
# keep among the walk's fixed regression cases. The exit status is 1 when any walk
# failed.
#
#   tools/soak.sh SEEDS STEPS [FIRST]        e.g. tools/soak.sh 10 500
#
# The test program is build/tests/app/app_gui_tests unless TAVO_BUILD names another
# build folder; it is built first.
set -eu
if [ $# -lt 2 ]; then
    echo "usage: $0 SEEDS STEPS [FIRST]" >&2
    exit 2
fi
seeds=$1
steps=$2
first=${3:-1}
cd "$(dirname "$0")/.."
build=${TAVO_BUILD:-build}
cmake --build "$build" -j3 --target app_gui_tests >/dev/null
program="$build/tests/app/app_gui_tests"
logs=$(mktemp -d)
failed=0
total=0
start=$(date +%s)
seed=$first
while [ "$seed" -lt $((first + seeds)) ]; do
    for walk in SampleProject NewProject; do
        log="$logs/$walk-$seed.log"
        if QT_QPA_PLATFORM=offscreen TAVO_SEQUENCE_SEED=$seed TAVO_SEQUENCE_STEPS=$steps \
            "$program" --gtest_filter="SequenceWalk.$walk" >"$log" 2>&1; then
            result=passed
        else
            result=FAILED
            failed=$((failed + 1))
        fi
        ran=$(sed -n 's/^.* walk, seed [0-9]*: \([0-9]*\) steps.*$/\1/p' "$log" | head -n 1)
        total=$((total + ${ran:-0}))
        echo "seed $seed, $walk: ${ran:-?} steps, $result"
        if [ "$result" = FAILED ]; then
            # The failure with its shortest sequence, as the walk prints it.
            sed -n '/Failure$/,/^\[  FAILED  \]/p' "$log" | sed '/^\[  FAILED  \]/d; s/^/    /'
            echo "    (whole log: $log)"
        fi
    done
    seed=$((seed + 1))
done
end=$(date +%s)
echo "$total steps over $seeds seeds in $((end - start)) s; $failed failed walks"
[ "$failed" -eq 0 ]
