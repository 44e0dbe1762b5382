#!/usr/bin/env bash
# Cross-builds Quillkit for 64-bit Windows with mingw-w64 in build-windows/, against Qt
# for Windows from scripts/windows-qt.sh (built once per machine, from Debian's source),
# and runs it under Wine in fresh prefixes that are removed afterwards:
# - the tests through CTest: the core's, and the editor's Qt Test suites offscreen;
# - quillkit-cli itself, whose `format` output must equal the Linux build's byte for
#   byte and whose `host` must find installations registered with `wine reg add` in
#   either registry view;
# - the zip of scripts/package-windows.sh, unpacked into a fresh folder and prefix:
#   its programs answer, and its editor's window opens the demo file under Xvfb with
#   openbox (a screenshot lands in build-windows/) and closes by File > Exit.
# LINUX_CLI names the Linux quillkit-cli to compare with (default: the test build's).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS

scripts/setup.sh g++-mingw-w64-x86-64 wine64 librsvg2-bin icoutils xvfb xauth openbox xdotool \
  imagemagick
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

linux_cli=${LINUX_CLI:-build-tests/bin/quillkit-cli}
if [[ ! -x $linux_cli ]]; then
  cmake -S . -B build-linux-cli -DQUILLKIT_UI=OFF -DQUILLKIT_TESTS=OFF -DQUILLKIT_BENCHMARKS=OFF
  cmake --build build-linux-cli --parallel "$(nproc)" --target quillkit-cli
  linux_cli=build-linux-cli/bin/quillkit-cli
fi

# -O2 without debug information: quicker to build than RelWithDebInfo, and the -O3 of
# Release makes g++ 12 report false -Wrestrict errors inside std::string (GCC bug 105329).
qt=$(scripts/windows-qt.sh | tail -n 1)
qt_ready=$SECONDS
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
      -DQUILLKIT_WINDOWS_QT="$qt" -DQUILLKIT_BENCHMARKS=OFF
cmake --build build-windows --parallel "$(nproc)"
built=$SECONDS

# Wine takes its code page (Windows-1252) and the meaning of our arguments' bytes
# (UTF-8) from the locale.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
work=$(mktemp -d)
xvfb= openbox_pid=
cleanup() {
  [[ -z $openbox_pid ]] || kill "$openbox_pid" 2>/dev/null || true
  [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT

# A server that stays, so that the many short runs below do not each start one.
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" wineboot -i >/dev/null 2>&1
booted=$SECONDS

failed=0
ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)" || failed=1
tested=$SECONDS

cli=build-windows/bin/quillkit-cli.exe
fail() {
  echo "windows: $*" >&2
  failed=1
}

# Wine shows this system's root as drive Z:.
win_path() { printf 'Z:%s' "$1"; }

# Runs quillkit-cli.exe and checks exit code, exact stdout and exact stderr (files).
expect_cli() {
  local code=$1 out=$2 err=$3
  shift 3
  local got_code=0
  "$wine" "$cli" "$@" >"$work/out" 2>"$work/err" || got_code=$?
  [[ $got_code == "$code" ]] || fail "quillkit-cli $*: exit $got_code, expected $code"
  cmp -s "$out" "$work/out" || fail "quillkit-cli $*: stdout $(od -c "$work/out" | head -3)"
  cmp -s "$err" "$work/err" || fail "quillkit-cli $*: stderr $(od -c "$work/err" | head -3)"
}
# The text as a file, for expect_cli.
text() {
  local file
  file=$(mktemp -p "$work")
  printf '%s' "$1" >"$file"
  echo "$file"
}
none=$(text "")

# format: the same bytes and exit code as the Linux build, for every Sarvik text of
# the test suite and the fuzzing seeds.
compared=0
# An even sample of a fuzzing corpus, at most 40 inputs and the same every run: after
# a campaign the corpus holds hundreds, and each costs a Wine start.
even_sample() {
  local files=("$1"/*) i
  local stride=$(( (${#files[@]} + 39) / 40 ))
  for (( i = 0; i < ${#files[@]}; i += stride )); do echo "${files[$i]}"; done
}
mapfile -t seeds < <(even_sample fuzz/corpus/sarvik_text)
for file in tests/cli/fixtures/*.txt "${seeds[@]}"; do
  [[ $file == *.expected.txt ]] && continue
  linux_code=0
  "$linux_cli" format "$root/$file" >"$work/linux" 2>/dev/null || linux_code=$?
  windows_code=0
  "$wine" "$cli" format "$(win_path "$root/$file")" >"$work/windows" 2>/dev/null || windows_code=$?
  cmp -s "$work/linux" "$work/windows" || fail "format $file: output differs from the Linux build"
  [[ $linux_code == "$windows_code" ]] || fail "format $file: exit $windows_code, Linux $linux_code"
  expected=${file%.txt}.expected.txt
  if [[ $file == *.txt && -f $expected ]]; then
    cmp -s "$expected" "$work/windows" || fail "format $file: output differs from $expected"
  fi
  compared=$((compared + 1))
done
[[ $compared -gt 0 ]] || fail "no Sarvik fixtures found"

# A file name outside the code page reaches the program whole.
foreign="$work/Ноты 音楽.txt"
cp tests/cli/fixtures/strings.txt "$foreign"
expect_cli 0 tests/cli/fixtures/strings.expected.txt "$none" format "$(win_path "$foreign")"
expect_cli 0 "$(text $'1\n')" "$none" detect "$(win_path "$foreign")"

# host: uninstall entries written the way an installer leaves them.
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
reg_add() { # EDITION VIEW TYPE DATA
  "$wine" reg add "$uninstall\\$1" /v UninstallString /t "$3" /d "$4" /f "/reg:$2" >/dev/null
}
expect_cli 0 "$(text $'\n')" "$none" host
reg_add "Norvex Tarnis" 64 REG_SZ '"C:\Program Files\Norvex Tarnis\uninstall.exe" /S'
expect_cli 0 "$(text $'C:\\Program Files\\Norvex Tarnis\\\n')" "$none" host
reg_add "Norvex Zephal" 64 REG_SZ 'D:\Zephal64\uninstall.exe'
expect_cli 0 "$(text $'D:\\Zephal64\\\n')" "$none" host
reg_add "Norvex Zephal" 32 REG_EXPAND_SZ '%ProgramFiles%\Zephal32\uninstall.exe'
expect_cli 0 "$(text $'%ProgramFiles%\\Zephal32\\\n')" "$none" host
reg_add "Norvex Zephal" 32 REG_DWORD 1
expect_cli 1 "$(text $'D:\\Zephal64\\\n')" "$(text $'Invalid data type for \'UninstallString\'\n')" host

cli_checked=$SECONDS

# The zip, as a Windows user gets it: unpacked into a folder of its own and run in a
# prefix that has never seen the build, with nothing of the build on the path.
zip=$(scripts/package-windows.sh | tail -n 1)
unpacked=$(mktemp -d -p "$work")
cmake -E chdir "$unpacked" cmake -E tar xf "$root/$zip"
app=$(echo "$unpacked"/quillkit-*-win64)
[[ -f $app/quillkit.exe ]] || fail "$zip holds no quillkit.exe in its folder"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir "$WINEPREFIX"
# The display comes first: the prefix's desktop is made with the first program that
# starts in it, and one made without a display shows no window afterwards.
# Xvfb picks a free display and names it.
Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>/dev/null &
xvfb=$!
for (( tries = 0; tries < 50; tries++ )); do
  [[ -s $work/display ]] && break
  sleep 0.2
done
display=:$(head -n 1 "$work/display")
[[ $display != : ]] || { echo "windows: Xvfb did not start" >&2; exit 1; }
export DISPLAY=$display
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" wineboot -i >/dev/null 2>&1

version=$(sed -n 's/^project(Quillkit VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
got=$(cd "$app" && "$wine" quillkit.exe --version 2>/dev/null) || fail "zip: quillkit.exe --version failed"
[[ $got == "Norvex Quillkit $version"* ]] || fail "zip: quillkit.exe --version said \"$got\""
demo="Samples\\Demo Pad.txt"
"$linux_cli" format "examples/Samples/Demo Pad.txt" >"$work/linux" || true
(cd "$app" && "$wine" quillkit-cli.exe format "$demo" >"$work/windows" 2>"$work/err") ||
  fail "zip: quillkit-cli.exe format failed: $(cat "$work/err")"
cmp -s "$work/linux" "$work/windows" || fail "zip: quillkit-cli.exe format differs from Linux"
expect_render=$(text $'Sound is not part of the Windows build\n')
code=0
(cd "$app" && "$wine" quillkit-cli.exe render "$demo" 1 1 out.wav >"$work/out" 2>"$work/err") || code=$?
[[ $code == 1 ]] && cmp -s "$expect_render" "$work/err" ||
  fail "zip: quillkit-cli.exe render: exit $code, $(cat "$work/err")"

# The editor's window on the Windows platform, on a desktop with a window manager: it
# opens the demo file, is pictured, and ends by File > Exit from the keyboard.
smoke() {
  openbox >/dev/null 2>&1 &
  openbox_pid=$!
  (cd "$app" && exec "$wine" quillkit.exe "$demo") >"$work/smoke" 2>&1 &
  local editor=$! window="" code=0 candidate
  # The main window, not a message box of the same title: the only large one.
  for (( tries = 0; tries < 90; tries++ )); do
    for candidate in $(xdotool search --onlyvisible --name "^Norvex Quillkit" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$candidate")"
      (( WIDTH >= 600 )) && window=$candidate
    done
    [[ -z $window ]] || break
    sleep 1
  done
  if [[ -z $window ]]; then
    fail "zip: the editor's window did not appear: $(tail -5 "$work/smoke")"
    kill "$editor" 2>/dev/null || true
    return
  fi
  sleep 2 # the first paint
  import -window root build-windows/window-smoke.png ||
    fail "zip: no screenshot of the editor"
  xdotool windowactivate --sync "$window" key --delay 200 alt+f Up Return ||
    fail "zip: File > Exit could not be sent"
  if ! timeout 30 tail --pid="$editor" -f /dev/null; then
    fail "zip: File > Exit did not end the editor"
    kill "$editor" 2>/dev/null || true
  fi
  wait "$editor" || code=$?
  [[ $code == 0 ]] || fail "zip: the editor ended with $code: $(tail -5 "$work/smoke")"
  # It opened the demo file: the file is its most recent one now.
  local ini
  ini=$(find "$WINEPREFIX/drive_c/users" -path '*/Norvex/Quillkit.ini' | head -n 1)
  [[ -n $ini ]] && grep -q "Demo Pad.txt" "$ini" ||
    fail "zip: the editor did not open the demo file"
}
smoke

echo "windows: Qt $((qt_ready - started)) s, build $((built - qt_ready)) s," \
     "Wine prefix $((booted - built)) s, tests $((tested - booted)) s," \
     "CLI runs $((cli_checked - tested)) s, zip $((SECONDS - cli_checked)) s," \
     "total $((SECONDS - started)) s"
exit "$failed"
