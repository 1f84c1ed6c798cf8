#!/usr/bin/env bash
# Runs each fuzz target of a build made with the fuzz preset for a bounded
# time, starting from its seed corpus, and prints the executions:
#   tests/fuzz/run.sh [build-dir] [seconds per target]   (build/fuzz, 30)
# New inputs go to <build-dir>/corpus/<target>/, so the seeds in the tree
# stay as committed; an input that breaks a property is kept as
# <build-dir>/artifacts/<target>-crash-... and the run fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/fuzz}
seconds=${2:-30}

# Target and the longest input it is given: room for a few lines of keys
# or a few pages of text, while each run stays short.
targets=(
  numbers:256
  key_decoder:512
  line_editor:2048
  renderer:1024
)

if [ ! -x "$build/tests/fuzz/fuzz_numbers" ]; then
  echo "no fuzz targets in $build; build them first:" >&2
  echo "  cmake --preset fuzz && cmake --build --preset fuzz" >&2
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/artifacts"

# One target a core at a time: each still has its seconds of a whole core.
fuzz_one() {  # fuzz_one NAME MAX_LEN: the target's status in its log's .status
  local name=$1 max_len=$2 work="$build/corpus/$1" log="$build/fuzz_$1.log" dict=() status=0
  mkdir -p "$work"
  if [ -f "$here/$name.dict" ]; then dict=(-dict="$here/$name.dict"); fi
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 "${dict[@]}" \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$work" "$here/corpus/$name" >"$log" 2>&1 || status=$?
  echo "$status" >"$log.status"
}
cores=$(nproc 2>/dev/null || echo 1)
running=0
for entry in "${targets[@]}"; do
  if [ "$running" -ge "$cores" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "${entry%%:*}" "${entry##*:}" &
  running=$((running + 1))
done
wait

total=0
failed=()
for entry in "${targets[@]}"; do
  name=${entry%%:*}
  log="$build/fuzz_$name.log"
  status=$(cat "$log.status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  runs=${runs:-0}
  total=$((total + runs))
  if [ "$status" -eq 0 ]; then
    printf '%-12s %12d executions in %d s\n' "$name" "$runs" "$seconds"
  else
    printf '%-12s FAILED after %d executions (status %d); the end of %s:\n' "$name" "$runs" "$status" "$log"
    tail -n 40 "$log"
    failed+=("$name")
  fi
done
printf '%-12s %12d executions\n' "total" "$total"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing broke a property in: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
