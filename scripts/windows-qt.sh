#!/usr/bin/env bash
# Provides Qt 6 for 64-bit Windows, cross-built with mingw-w64 from Debian's own source
# package of the Qt the Linux build uses (Debian's patches applied), with Debian's Qt as
# the host tools. The result is installed into a per-machine cache outside the
# repository, in a folder named by everything that changes it; a cached build is reused
# at once. Built in a temporary folder beside it and renamed into place, one run at a
# time. Prints the install folder (a CMake prefix) as its last line.
#
#   QUILLKIT_CACHE   the cache folder (default: $XDG_CACHE_HOME/quillkit, ~/.cache/quillkit)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh g++-mingw-w64-x86-64-posix dpkg-dev ninja-build qt6-base-dev-tools >&2

# The source of the Qt the host tools come from, so that both are the same version.
version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
# Configure's line, and what it leaves out: Debian's tarball lacks the tablet support's
# sources; OpenGL, D-Bus, Vulkan, SQL, XML and printing are not used by the editor.
configure_options=(-release -shared -qt-host-path /usr -xplatform win32-g++
  -nomake examples -nomake tests -no-opengl -no-dbus -no-feature-vulkan -no-feature-sql
  -no-feature-xml -no-feature-printsupport -no-feature-androiddeployqt
  -no-feature-tabletevent -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz
  -qt-freetype -qt-doubleconversion -no-icu -no-zstd)
toolchain=$root/cmake/mingw-w64-qt.cmake

cache=${QUILLKIT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillkit}
mkdir -p "$cache"
key=$( {
  echo "qt6-base $version"
  echo "${configure_options[*]}"
  cat "$toolchain"
  x86_64-w64-mingw32-g++-posix --version | head -1
  /usr/lib/qt6/libexec/moc --version
  cmake --version | head -1
  echo "script 1"
} | sha256sum | cut -c1-16)
prefix=$cache/qt6-windows-$key

exec 9>"$cache/qt6-windows.lock"
flock 9
if [[ -f $prefix/lib/cmake/Qt6/Qt6Config.cmake ]]; then
  echo "Qt for Windows: cached in $prefix" >&2
  echo "$prefix"
  exit 0
fi

started=$SECONDS
work=$(mktemp -d "$cache/qt6-windows-build.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Debian's source needs a deb-src entry; one is added beside the machine's own entries.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $version\$"; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "Debian's source packages are not reachable: add a deb-src entry for the archive" >&2
    exit 1
  fi
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    >/etc/apt/sources.list.d/quillkit-deb-src.sources
  apt-get update >&2
fi

# Fetched and unpacked with Debian's patches applied.
(cd "$work" && apt-get source --download-only "qt6-base=$version" >&2 &&
  dpkg-source -x qt6-base_*.dsc source >&2)

mkdir "$work/build"
(cd "$work/build" &&
  ../source/configure -prefix "$work/install" "${configure_options[@]}" -- -G Ninja \
    "-DCMAKE_TOOLCHAIN_FILE=$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2 &&
  cmake --build . --parallel "$(nproc)" >&2 &&
  cmake --install . >&2)

# Into place at once: a cut run leaves no half install behind the name.
mv "$work/install" "$prefix"
echo "Qt for Windows: built in $((SECONDS - started)) s into $prefix" >&2
echo "$prefix"
