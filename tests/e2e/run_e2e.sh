#!/usr/bin/env bash
# Runs one end-to-end command and checks how it ends.
#   run_e2e.sh [--xvfb] [--exit N] [--stderr REGEX]... [--no-stderr REGEX]... [--once REGEX]...
#              [--no-stdout REGEX]... -- COMMAND...
# --xvfb runs the command on a private X server (xvfb-run, a listed dependency: fails without it).
# --stderr: stderr must match; --no-stderr: must not; --once: must match on exactly one line;
# --no-stdout: stdout must not match.
set -uo pipefail

xvfb=0
expect_exit=0
must=()
must_not=()
once=()
must_not_out=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --xvfb) xvfb=1; shift ;;
    --exit) expect_exit="$2"; shift 2 ;;
    --stderr) must+=("$2"); shift 2 ;;
    --no-stderr) must_not+=("$2"); shift 2 ;;
    --once) once+=("$2"); shift 2 ;;
    --no-stdout) must_not_out+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) echo "run_e2e.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

if [[ $xvfb -eq 1 ]]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "run_e2e.sh: xvfb-run is missing (install the xvfb package)" >&2
    exit 1
  fi
  set -- xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi

err=$(mktemp)
out=$(mktemp)
trap 'rm -f "$err" "$out"' EXIT
"$@" >"$out" 2>"$err"
code=$?
cat "$out"
cat "$err" >&2

failed=0
if [[ $code -ne $expect_exit ]]; then
  echo "run_e2e.sh: exit status $code, expected $expect_exit" >&2
  failed=1
fi
for pattern in ${must[@]+"${must[@]}"}; do
  grep -Eq -- "$pattern" "$err" || { echo "run_e2e.sh: stderr lacks /$pattern/" >&2; failed=1; }
done
for pattern in ${must_not[@]+"${must_not[@]}"}; do
  if grep -Eq -- "$pattern" "$err"; then echo "run_e2e.sh: stderr has /$pattern/" >&2; failed=1; fi
done
for pattern in ${once[@]+"${once[@]}"}; do
  n=$(grep -Ec -- "$pattern" "$err")
  [[ $n -eq 1 ]] || { echo "run_e2e.sh: /$pattern/ on $n lines of stderr, expected 1" >&2; failed=1; }
done
for pattern in ${must_not_out[@]+"${must_not_out[@]}"}; do
  if grep -Eq -- "$pattern" "$out"; then echo "run_e2e.sh: stdout has /$pattern/" >&2; failed=1; fi
done
exit $failed
