#!/usr/bin/env bash
# Builds everything, tests and benchmarks included, in each given build type (all four
# when none is given) with g++ and with clang++-14, each into its own folder under
# build-types/, warnings as errors; no test runs. Each optimisation level raises
# warnings of its own, so a clean Debug build says little about a Release one.
#
#   scripts/build-types.sh [Debug|Release|RelWithDebInfo|MinSizeRel]...
#
# BUILD_TYPES_DIR moves the folders elsewhere, BUILD_JOBS sets the parallel jobs
# (default: the number of processors). Prints the time each build took.
set -euo pipefail
cd "$(dirname "$0")/.."

types=("$@")
if [[ ${#types[@]} -eq 0 ]]; then
  types=(Debug Release RelWithDebInfo MinSizeRel)
fi
for type in "${types[@]}"; do
  case $type in
    Debug | Release | RelWithDebInfo | MinSizeRel) ;;
    *)
      echo "unknown build type: $type (Debug, Release, RelWithDebInfo or MinSizeRel)" >&2
      exit 2
      ;;
  esac
done

scripts/setup.sh clang-14
root=${BUILD_TYPES_DIR:-build-types}
jobs=${BUILD_JOBS:-$(nproc)}

summary=()
for type in "${types[@]}"; do
  for compiler in gcc clang; do
    if [[ $compiler == gcc ]]; then
      compilers=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++)
    else
      compilers=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
    fi
    dir="$root/$compiler-${type,,}"
    started=$SECONDS
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${compilers[@]}" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    summary+=("$compiler $type: $((SECONDS - started)) s in $dir")
    echo "${summary[-1]}"
  done
done
printf '%s\n' "built:" "${summary[@]}"
