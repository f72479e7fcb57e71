#!/usr/bin/env bash
# Fuzzes every target (or those named) at once for a bounded time and prints
# the executions of each and what it found. Builds the targets with Clang
# and libFuzzer into ./build-fuzz first.
#
#   bench/fuzz.sh [SECONDS [TARGET...]]     SECONDS per target, 60 by default
#   TAVRILO_FUZZ_JOBS=N bench/fuzz.sh ...   N processes per target, side by side
#
# Each target starts from its committed seed corpus and the inputs that once
# found a fault, and keeps what it learns in build-fuzz/runs/TARGET/corpus
# for the next run; several processes of a target share what they learn
# through it. An input that breaks an invariant or crashes is kept in
# build-fuzz/runs/TARGET/findings; the exit status is then 1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(read_number write_number section pipe plate batch)

scripts/deps.sh
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-15 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRILO_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target tavrilo_fuzzers >/dev/null

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
# Stacks with function names, where a symbolizer is installed.
symbolizer=$(command -v llvm-symbolizer-15 || command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
jobs=${TAVRILO_FUZZ_JOBS:-1}
# Independent processes, each with the whole corpus, rather than libFuzzer's
# fork mode, which restarts its processes on parts of the corpus and runs
# that part again each time. Each takes up what the others found every ten
# seconds: reading the corpus folder every second cost a tenth of its time.
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs" -reload=10)
pids=()
for t in "${targets[@]}"; do
  work=$root/build-fuzz/runs/$t
  rm -rf "$work/findings" "$work"/fuzz-*.log "$work/corpus.merged"
  mkdir -p "$work/corpus" "$work/findings"
  # What earlier runs kept, cut down to the inputs that add coverage: every
  # run adds its new inputs, and each process runs them all before fuzzing.
  if [ -n "$(ls -A "$work/corpus")" ]; then
    mkdir "$work/corpus.merged"
    if "$root/build-fuzz/fuzz/fuzz_$t" -merge=1 -timeout=10 -rss_limit_mb=2048 "$work/corpus.merged" "$work/corpus" \
      >"$work/merge.log" 2>&1; then
      rm -rf "$work/corpus" && mv "$work/corpus.merged" "$work/corpus"
    else
      rm -rf "$work/corpus.merged"
    fi
  fi
  inputs=("$work/corpus" "$root/fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && inputs+=("$root/fuzz/regressions/$t")
  case $t in
    # A bill of a kilobyte has some twenty lines in dozens of blocks of 3 to
    # 66 bytes, which is all the cutting, threading and totals need; left to
    # grow to 4 KB, inputs only slow every execution down.
    batch) dictionary=(-dict="$root/fuzz/batch.dict" -max_len=1024) ;;
    pipe) dictionary=() ;;
    *) dictionary=(-dict="$root/fuzz/numbers.dict") ;;
  esac
  # Several processes each write their log as fuzz-N.log where they run.
  (cd "$work" && exec "$root/build-fuzz/fuzz/fuzz_$t" "${parallel[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "${dictionary[@]}" -artifact_prefix="$work/findings/" "${inputs[@]}") \
    >"$work/log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-14s %14s %12s %9s\n' target executions 'per second' findings
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  work=$root/build-fuzz/runs/$t
  status=0
  wait "${pids[$i]}" || status=$?
  # Each process prints its final statistics: the executions of all added up.
  logs=("$work/log")
  [ "$jobs" -gt 1 ] && logs=("$work"/fuzz-*.log)
  runs=$(cat "${logs[@]}" 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ n += $1 } END { if (NR) print n }')
  rate=
  [ -n "$runs" ] && rate=$((runs / seconds))
  findings=$(find "$work/findings" -type f | wc -l)
  printf '%-14s %14s %12s %9s\n' "$t" "${runs:--}" "${rate:--}" "$findings"
  if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    failed=1
    echo "--- $t: exit status $status; from $work/log:" >&2
    grep -h -E -A12 '^(invariant broken|==[0-9]+==ERROR|SUMMARY)' "${logs[@]}" | head -n 40 >&2 || tail -n 30 "$work/log" >&2
  fi
done
exit $failed
