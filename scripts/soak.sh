#!/usr/bin/env bash
# Builds the sanitizer build as scripts/test.sh does and runs the soak of the real editor
# for N minutes: seeded random gestures on the main window, checked after every one.
# A failure prints its seed, its gestures and how to replay them.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: scripts/soak.sh --minutes N [--seed S]" >&2
    exit 2
}
minutes=""
seed=""
while [ $# -gt 0 ]; do
    case "$1" in
    --minutes) minutes="${2:-}"; shift 2 || usage ;;
    --seed) seed="${2:-}"; shift 2 || usage ;;
    *) usage ;;
    esac
done
[[ "$minutes" =~ ^[0-9]+$ ]] || usage
[ -z "$seed" ] || [[ "$seed" =~ ^[0-9]+$ ]] || usage

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DQUILLKIT_SANITIZE=ON
cmake --build build-tests --parallel "$(nproc)" --target quillkit_soak

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# Settings and recovery copies of its own, and never the machine's Wine prefix.
state="$PWD/build-tests/soak-run"
mkdir -p "$state"
export XDG_CONFIG_HOME="$state/user-config" XDG_STATE_HOME="$state/user-state"
export WINEPREFIX="$state/no-wine-prefix"

args=(--seconds "$((minutes * 60))")
[ -z "$seed" ] || args+=(--seed "$seed")
exec build-tests/bin/quillkit_soak "${args[@]}"
