#!/usr/bin/env bash
# Builds KroGr12.dll and KroUty12.dll for 32-bit and 64-bit Windows (windows/,
# mingw-w64), checks both DLLs' export and import tables, and runs the Win32
# test host (tools/wintest/) on the 64-bit build under Wine in a virtual X
# display.
#
#   scripts/windows-check.sh [--i686] [BUILD_ROOT]     (default: build-windows)
#
# --i686 also runs the host on the 32-bit build: that needs 32-bit Wine
# (i386 multiarch, package wine32), which CI does not have. Wine keeps its
# own prefix under BUILD_ROOT/wineprefix; its first start takes a while.
set -euo pipefail
cd "$(dirname "$0")/.."

run_i686=0
if [[ "${1:-}" == "--i686" ]]; then
  run_i686=1
  shift
fi
root=$(realpath -m "${1:-build-windows}")
failures=0
fail() {
  echo "windows-check: $*" >&2
  failures=$((failures + 1))
}

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
for arch in x86_64 i686; do
  cmake -S windows -B "$root/$arch" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKGR_WARNINGS_AS_ERRORS="${KGR_WARNINGS_AS_ERRORS:-OFF}" "${launcher[@]}" >/dev/null
  cmake --build "$root/$arch" -j "$(nproc)" >/dev/null
done

# The names KroGr12.dll must export, exactly: the entry points and every
# catalogue name that is built (tests/plugin/catalogue_names.h).
names_of() {  # names_of ARRAY: the quoted names of one array in the header
  awk -v array="$1" '$0 ~ array "\\[\\] = \\{" {on = 1; next} on && /^};/ {on = 0} on' \
    tests/plugin/catalogue_names.h | grep -o '"[^"]*"' | tr -d '"'
}
expected=$( (names_of kEntryPointNames; names_of kCatalogueNames | grep -vxF -f <(names_of kNotBuiltYetNames)) | sort)

exports_of() {  # exports_of DLL
  x86_64-w64-mingw32-objdump -p "$1" | awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0} on {print $NF}' | sort
}
imports_of() {  # imports_of DLL
  x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ {print tolower($3)}' | sort -u
}
system_dlls='^(kernel32|user32|gdi32|ddraw|winmm|ole32|oleaut32|advapi32|msvcrt|quartz)\.dll$'

for arch in i686 x86_64; do
  bin="$root/$arch/bin"
  got=$(exports_of "$bin/KroGr12.dll")
  if [[ "$got" != "$expected" ]]; then
    fail "$arch KroGr12.dll exports differ from the entry points and the built catalogue names:"
    diff <(echo "$expected") <(echo "$got") | sed 's/^/  /' >&2 || true
  fi
  for dll in KroGr12.dll KroUty12.dll; do
    while read -r imported; do
      [[ "$imported" =~ $system_dlls || ("$dll" == KroGr12.dll && "$imported" == krouty12.dll) ]] ||
        fail "$arch $dll imports $imported (only Windows system DLLs and KroUty12.dll)"
    done < <(imports_of "$bin/$dll")
  done
  # KroUty12.dll: its C functions and its four classes, no runtime internals.
  while read -r name; do
    [[ "$name" =~ ^(ku_ConvErr|ku_GetEncodeKey|DIB_GetColorTablePtr)$ ||
       "$name" =~ ^_Z(N|NK|TI|TV|TS)[0-9]+(CxPackFile|CxImage|CxDib|PackWriter) ]] ||
      fail "$arch KroUty12.dll exports $name"
  done < <(exports_of "$bin/KroUty12.dll")
done
[[ $failures -eq 0 ]] && echo "windows-check: export and import tables of both builds are as they should be"

# The test host under Wine, headless.
export WINEPREFIX="$root/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
run_host() {  # run_host ARCH
  local wine
  if [[ $1 == x86_64 ]]; then wine=$(command -v wine64 || command -v wine); else wine=$(command -v wine); fi
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -u
    wine=$1 bin=$2
    "$wine" wineboot -i >/dev/null 2>&1
    wineserver -w
    # DirectDraw drawn by GDI: there is no OpenGL in the virtual display.
    "$wine" reg add "HKCU\\Software\\Wine\\Direct3D" /v renderer /t REG_SZ /d gdi /f >/dev/null 2>&1
    cd "$bin" && timeout 300 "$wine" kgr_wintest.exe .
    status=$?
    wineserver -k || true
    exit $status' run-host "$wine" "$root/$1/bin"
}
run_host x86_64 || fail "the test host failed on the 64-bit DLLs"
if [[ $run_i686 -eq 1 ]]; then
  run_host i686 || fail "the test host failed on the 32-bit DLLs"
fi

if [[ $failures -ne 0 ]]; then
  echo "windows-check: $failures failure(s)" >&2
  exit 1
fi
echo "windows-check: passed"
