#!/usr/bin/env bash
# Writes dist/quillkit-VERSION-win64.zip from the Windows build in build-windows/ (see
# scripts/windows-tests.sh): the editor and quillkit-cli, the Qt and mingw DLLs and the
# Qt plugins the editor loads, their licences, the demo files, and how to start.
# Nothing of the tests.
# Prints the zip's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${BUILD_WINDOWS:-build-windows}/bin
for program in quillkit.exe quillkit-cli.exe; do
  [[ -f $bin/$program ]] || { echo "package-windows: $bin/$program is not built" >&2; exit 1; }
done
version=$(sed -n 's/^project(Quillkit VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "package-windows: no version in CMakeLists.txt" >&2; exit 1; }

name=quillkit-$version-win64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/$name
mkdir -p "$root/platforms" "$root/styles" "$root/Samples" dist

# What the programs load, and only that: the Windows platform and its native style;
# PNG, the one picture format used, is part of Qt's Gui itself.
cp "$bin/quillkit.exe" "$bin/quillkit-cli.exe" \
   "$bin/Qt6Core.dll" "$bin/Qt6Gui.dll" "$bin/Qt6Widgets.dll" "$bin/Qt6Network.dll" \
   "$bin/libstdc++-6.dll" "$bin/libgcc_s_seh-1.dll" "$bin/libwinpthread-1.dll" "$root/"
cp "$bin/platforms/qwindows.dll" "$root/platforms/"
cp "$bin/styles/qwindowsvistastyle.dll" "$root/styles/"
cp examples/Samples/* "$root/Samples/"
# The licences of what the zip carries: Qt (and what Qt bundles) as Debian's source
# package states them, the GNU licences they name, and mingw's runtime (GCC's runtime
# library exception, winpthreads).
mkdir -p "$root/licenses"
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
cp /usr/share/doc/libqt6core6/copyright "$root/licenses/Qt.txt"
cp /usr/share/common-licenses/LGPL-3 "$root/licenses/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$root/licenses/GPL-3.txt"
cp /usr/share/common-licenses/GPL-2 "$root/licenses/GPL-2.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$root/licenses/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$root/licenses/mingw-w64.txt"
# Windows readers open text with CR LF line ends.
for text in "$root"/licenses/*.txt; do
  sed -i 's/$/\r/' "$text"
done
sed -e "s/VERSION/$version/" -e "s/QT_SOURCE/$qt_version/" packaging/windows/README.txt |
  sed 's/$/\r/' >"$root/README.txt"

# Without their symbols: mingw's C++ runtime alone carries 20 MB of them.
find "$root" -name '*.dll' -o -name '*.exe' | while read -r binary; do
  x86_64-w64-mingw32-strip --strip-unneeded "$binary"
done
rm -f "dist/$name.zip"
(cd "$stage" && cmake -E tar cf "$OLDPWD/dist/$name.zip" --format=zip "$name")
echo "package-windows: $(du -h "dist/$name.zip" | cut -f1) packed," \
     "$(du -sh "$root" | cut -f1) unpacked" >&2
echo "dist/$name.zip"
