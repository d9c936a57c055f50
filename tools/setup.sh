#!/bin/sh
# Installs the Debian 12 packages the build and the tests need, when missing.
# Safe to run again; runs as root or through sudo.
#   tools/setup.sh           build and run packages
#   tools/setup.sh --tests   also the optional test oracles
set -eu

PACKAGES="build-essential cmake ninja-build ccache pkg-config
qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
zlib1g-dev libboost-dev libboost-regex-dev libboost-date-time-dev
libgtest-dev libgmock-dev libbenchmark-dev
fonts-dejavu-core fonts-liberation gzip xauth xvfb qt6-translations-l10n"

TEST_PACKAGES="python3 python3-ezdxf gdal-bin libxml2-utils w3c-sgml-lib python3-vobject xdotool unrtf poppler-utils imagemagick"

if [ "${1:-}" = "--tests" ]; then
    PACKAGES="$PACKAGES $TEST_PACKAGES"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# The optional oracles may be unavailable on a mirror; the build packages may not.
# shellcheck disable=SC2086
if ! $SUDO apt-get install -y -q --no-install-recommends $missing; then
    if [ "${1:-}" = "--tests" ]; then
        echo "Some test oracles could not be installed; the tests that need them will skip (which fails a CI run)." >&2
        core=""
        for p in $missing; do
            case " $TEST_PACKAGES " in *" $p "*) ;; *) core="$core $p" ;; esac
        done
        # shellcheck disable=SC2086
        [ -z "$core" ] || $SUDO apt-get install -y -q --no-install-recommends $core
    else
        exit 1
    fi
fi
