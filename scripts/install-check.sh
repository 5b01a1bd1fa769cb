#!/usr/bin/env bash
# Installs a built tree into a temporary prefix, moves the prefix elsewhere and
# checks that it stands on its own: runpaths relative to the prefix, the
# installed kgr runs examples/hello.lua headless from another folder with only
# the prefix's libraries and module, and a host outside the tree builds
# against the install with find_package and with pkg-config.
#   scripts/install-check.sh [BUILD_DIR]      default build (built already)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)

fail() { echo "install-check: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/staging" >/dev/null
prefix=$work/moved
mv "$work/staging" "$prefix"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
moduledir=$(sed -n 's/^KGR_INSTALL_MODULEDIR:[A-Z]*=//p' "$build/CMakeCache.txt")

# Runpaths: only $ORIGIN-relative ones, nothing that names the build tree.
for f in bin/kgr "$libdir/libkgrplatform.so" "$libdir/libKroUty12.so" "$moduledir/KroGr12.so" \
         "$moduledir/kgr_window.so"; do
  [[ -f "$prefix/$f" ]] || fail "$f is not installed"
  runpath=$(readelf -d "$prefix/$f" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [[ "$runpath" == '$ORIGIN'* && "$runpath" != *:* ]] || fail "$f has the runpath '$runpath'"
done

# The installed kgr from another folder, with a clean environment.
mkdir -p "$work/run" "$work/run/temp" "$work/run/windows"
(cd "$work/run" && env -i PATH=/usr/bin:/bin HOME="$work/run" KGR_TEMP_DIR="$work/run/temp" \
   KGR_WINDOWS_DIR="$work/run/windows" LD_DEBUG=libs \
   "$prefix/bin/kgr" run --quiet "$root/examples/hello.lua" hello.png >"$work/run.out" 2>"$work/run.log") ||
  { tail -n 20 "$work/run.log" | grep -v '^ *[0-9]*:' >&2; fail "the installed kgr did not run examples/hello.lua"; }
[[ -s "$work/run/hello.png" ]] || fail "the installed kgr wrote no picture"
# Headless: the window back end and SDL stay out of the process.
! grep -qE 'calling init: [^ ]*(libSDL2|kgr_window)' "$work/run.log" || fail "a headless kgr loaded SDL"
loaded=$(grep -oE 'calling init: [^ ]*(kgrplatform|KroUty12|KroGr12)[^ ]*' "$work/run.log" | sed 's/calling init: //' | sort -u)
[[ $(wc -l <<<"$loaded") -eq 3 ]] || fail "kgr loaded other copies of the libraries: $loaded"
while read -r lib; do
  [[ "$(realpath "$lib")" == "$prefix"/* ]] || fail "kgr loaded $lib from outside the prefix"
done <<<"$loaded"

# A host of our own against the install: find_package, then pkg-config.
cmake -S scripts/consumer -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer" >/dev/null
"$work/consumer/host_probe" >/dev/null || fail "the find_package host does not work"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
module=$(pkg-config --variable=module KroGr12)
c++ -std=c++20 -o "$work/host_probe_pc" scripts/consumer/host_probe.cpp -DKGR_MODULE_PATH="\"$module\"" \
  $(pkg-config --cflags --libs KroGr12) -Wl,-rpath,"$(pkg-config --variable=libdir KroGr12)"
"$work/host_probe_pc" >/dev/null || fail "the pkg-config host does not work"

echo "install-check: the install in a moved prefix runs and builds hosts"
