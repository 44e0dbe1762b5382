#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test,
# builds everything again as a Release build, then runs the fuzz targets of the readers of
# untrusted bytes, then builds Quillkit for Windows (with Qt for Windows, built from
# Debian's source the first time on a machine) and tests it and its zip under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh clang-14 libclang-rt-14-dev desktop-file-utils
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DQUILLKIT_SANITIZE=ON
cmake --build build-tests --parallel "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-tests --output-on-failure --parallel "$(nproc)"

# No test runs here: -O3 makes g++ report warnings of its own (a false -Wrestrict inside
# std::string among them) that the Debug build above never shows. It takes about 6.5
# minutes on one core; scripts/build-types.sh checks the other build types and clang.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
cmake --build build-release --parallel "$(nproc)"

scripts/fuzz.sh
scripts/windows-tests.sh
