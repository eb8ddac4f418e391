#!/usr/bin/env bash
# Builds and checks everything on a Debian 12 machine, installing missing packages first (as root):
#   1. build/          RelWithDebInfo, the house style, the layering check, the test suite
#   2. build-asan/     the test suite again under AddressSanitizer and UBSan
#   3. build-fuzz/     clang-14 libFuzzer targets, sharing FUZZ_BUDGET_SECONDS between them
#   4. build-release/  the benchmarks in Release, each run once briefly
# At the end it prints how long each stage took.
#
# Environment:
#   SKIP_ASAN=1, SKIP_FUZZ=1, SKIP_BENCH=1   leave that stage out
#   FUZZ_BUDGET_SECONDS   seconds of fuzzing in all, shared equally by the targets (default 120;
#                         600 under CI), yet at least FUZZ_MIN_SECONDS (default 10) each
#   FUZZ_SECONDS   seconds per fuzz target instead of a share of the budget
#   FUZZ_MAX_LEN   longest input a fuzzer tries (default 65536)
#   JOBS           parallel build and test jobs (default 2)
set -euo pipefail

VANTRE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/common.sh
source "$VANTRE_ROOT/scripts/common.sh"
cd "$VANTRE_ROOT"

# A fixed time per target would grow with every new reader; the budget keeps fuzzing's share of a
# CI run fixed.
if [[ "${CI:-}" == true ]]; then
  FUZZ_BUDGET_SECONDS="${FUZZ_BUDGET_SECONDS:-600}"
else
  FUZZ_BUDGET_SECONDS="${FUZZ_BUDGET_SECONDS:-120}"
fi
FUZZ_MIN_SECONDS="${FUZZ_MIN_SECONDS:-10}"
FUZZ_MAX_LEN="${FUZZ_MAX_LEN:-65536}"

# Sanitizer reports name files and lines when a symbolizer is at hand.
if [[ -x /usr/bin/llvm-symbolizer-14 ]]; then
  export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
fi
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# find_programs DIR PATTERN: the executables named PATTERN that DIR's build produced.
find_programs() {
  find "$1" -name CMakeFiles -prune -o -type f -name "$2" -perm -u+x -print | sort
}

# fuzz_seconds_each TARGETS: the seconds each of TARGETS fuzz targets runs.
fuzz_seconds_each() {
  local targets="$1"
  if [[ -n "${FUZZ_SECONDS:-}" ]]; then
    echo "$FUZZ_SECONDS"
    return
  fi
  local share=$((FUZZ_BUDGET_SECONDS / targets))
  echo $((share > FUZZ_MIN_SECONDS ? share : FUZZ_MIN_SECONDS))
}

# The includes keep the layers CMake states (scripts/check_layering.py); a violation is named by file
# and line and fails the run before anything is built.
check_layering() {
  vantre_log "$1/: layering check"
  python3 scripts/check_layering.py "$1"
}

# The sources keep the house style of .clang-format; a file that does not is named with the lines
# clang-format would change, and the run fails before anything is built.
check_format() {
  vantre_log "house style (clang-format)"
  local files=(engine platform component shell cli tests bench fuzz)
  find "${files[@]}" \( -name '*.cc' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
}

run_ctest() {
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$VANTRE_JOBS"
}

stage_tests() {
  vantre_log "build/: build and test"
  vantre_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRE_TESTS=ON \
    -DVANTRE_SANITIZE=OFF -DVANTRE_FUZZ=OFF -DVANTRE_BENCH=OFF
  check_format
  check_layering build
  vantre_build build
  run_ctest build
}

stage_asan() {
  vantre_log "build-asan/: tests under AddressSanitizer and UBSan"
  vantre_configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRE_TESTS=ON \
    -DVANTRE_SANITIZE=ON -DVANTRE_FUZZ=OFF -DVANTRE_BENCH=OFF
  vantre_build build-asan
  ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1" run_ctest build-asan
}

# run_fuzzer EXE SECONDS: runs one fuzz target for SECONDS. New inputs it finds go to a working
# corpus in the build tree, never into the seeds under fuzz/corpus/; crash inputs go to
# build-fuzz/artifacts/.
run_fuzzer() {
  local exe="$1" seconds="$2"
  local name="${exe##*/fuzz_}"
  local work="build-fuzz/corpus/$name"
  local artifacts="build-fuzz/artifacts/$name"
  local log="build-fuzz/fuzz_$name.log"
  mkdir -p "$work" "$artifacts"
  local args=(
    -max_total_time="$seconds"
    -max_len="$FUZZ_MAX_LEN"
    -rss_limit_mb=2048
    -timeout=30
    -print_final_stats=1
    -artifact_prefix="$artifacts/"
  )
  if [[ -f "fuzz/$name.dict" ]]; then
    args+=(-dict="fuzz/$name.dict")
  fi
  local corpora=("$work")
  if [[ -d "fuzz/corpus/$name" ]]; then
    corpora+=("fuzz/corpus/$name")
  fi
  vantre_log "fuzz_$name for ${seconds}s"
  if ! ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:fast_unwind_on_malloc=0" \
    LSAN_OPTIONS="suppressions=$PWD/fuzz/third_party_leaks.supp" \
    "$exe" "${args[@]}" "${corpora[@]}" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz_$name failed; the input is in $artifacts/, the log in $log" >&2
    return 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" >&2 || true
}

stage_fuzz() {
  vantre_log "build-fuzz/: libFuzzer targets"
  vantre_configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DVANTRE_FUZZ=ON -DVANTRE_SANITIZE=OFF -DVANTRE_BENCH=OFF
  check_layering build-fuzz
  vantre_build build-fuzz
  local fuzzers=()
  mapfile -t fuzzers < <(find_programs build-fuzz/fuzz 'fuzz_*')
  if ((${#fuzzers[@]} == 0)); then
    echo "no fuzz_* executables in build-fuzz/fuzz" >&2
    return 1
  fi
  local seconds exe
  seconds="$(fuzz_seconds_each "${#fuzzers[@]}")"
  vantre_log "${#fuzzers[@]} fuzz targets, ${seconds}s each"
  for exe in "${fuzzers[@]}"; do
    run_fuzzer "$exe" "$seconds"
  done
}

stage_bench() {
  vantre_log "build-release/: benchmarks"
  vantre_configure build-release -DCMAKE_BUILD_TYPE=Release -DVANTRE_TESTS=OFF \
    -DVANTRE_BENCH=ON -DVANTRE_SANITIZE=OFF -DVANTRE_FUZZ=OFF
  check_layering build-release
  vantre_build build-release
  local benches=() exe
  mapfile -t benches < <(find_programs build-release/bench 'bench_*')
  for exe in "${benches[@]}"; do
    vantre_log "${exe##*/} (smoke run)"
    "$exe" --benchmark_min_time=0.01
  done
}

# How long each stage took, printed however the run ends (a failed stage with the time until it
# failed).
STAGE_TIMES=()
STAGE_NAME=""
STAGE_START=0
note_stage_time() {
  local took=$((SECONDS - STAGE_START))
  STAGE_TIMES+=("$(printf '%-14s %3dm%02ds%s' "$STAGE_NAME" $((took / 60)) $((took % 60)) "$1")")
  STAGE_NAME=""
}
# timed NAME COMMAND...: runs the command as the stage NAME.
timed() {
  STAGE_NAME="$1"
  STAGE_START=$SECONDS
  shift
  "$@"
  note_stage_time ""
}
print_stage_times() {
  [[ -z "$STAGE_NAME" ]] || note_stage_time " (failed)"
  if ((${#STAGE_TIMES[@]} > 0)); then
    vantre_log "time taken:"
    printf '    %s\n' "${STAGE_TIMES[@]}" >&2
  fi
}
trap print_stage_times EXIT

timed packages vantre_install_packages
timed build/ stage_tests
[[ "${SKIP_ASAN:-0}" == 1 ]] || timed build-asan/ stage_asan
[[ "${SKIP_FUZZ:-0}" == 1 ]] || timed build-fuzz/ stage_fuzz
[[ "${SKIP_BENCH:-0}" == 1 ]] || timed build-release/ stage_bench
vantre_log "all stages passed"
