#!/bin/sh
# Sets up a Debian 12 machine (with the test oracles), builds everything and runs
# all tests. Every run ends with the list of tests that skipped; when CI is set, a
# skip other than the ones below fails the run, since a skipped test did not run.
set -eu
cd "$(dirname "$0")/.."

# The only tests allowed to skip: they check that an unreadable or unwritable
# folder is reported, and root can read and write every folder.
ALLOWED_SKIPS="
AddressBook.FolderThatCannotBeListedIsCode11
FilTest.AFolderThatCannotBeWrittenIsAWriteError
"

tools/setup.sh --tests
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
cd build

log=ctest.log
{
    rc=0
    ctest --output-on-failure -j "$(nproc)" --timeout 600 || rc=$?
    echo "$rc" >ctest.rc
} 2>&1 | tee "$log"
rc=$(cat ctest.rc)

# ctest ends with "The following tests did not run:" and one line per test,
# "<tab><number> - <name> (Skipped)".
skipped=$(sed -n '/^The following tests did not run:/,$ s/^[[:space:]]*[0-9][0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
echo
if [ -z "$skipped" ]; then
    echo "Skipped tests: none."
else
    echo "Skipped tests:"
    printf '%s\n' "$skipped" | sed 's/^/    /'
fi

if [ -n "${CI:-}" ]; then
    refused=""
    for t in $skipped; do
        case "$ALLOWED_SKIPS" in
            *"
$t
"*) ;;
            *) refused="$refused $t" ;;
        esac
    done
    if [ -n "$refused" ]; then
        echo "CI: these tests skipped, and only the tests that cannot run as root may:" >&2
        for t in $refused; do echo "    $t" >&2; done
        echo "Install what they need (tools/setup.sh --tests) and run again." >&2
        [ "$rc" -ne 0 ] || rc=1
    fi
fi
exit "$rc"
