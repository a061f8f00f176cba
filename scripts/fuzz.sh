#!/usr/bin/env bash
# Builds every libFuzzer harness with clang, AddressSanitizer and UndefinedBehaviorSanitizer and runs
# each one for a limited time, starting from its committed corpus. Any crash, leak, sanitizer report or
# slow input fails the run. Usage: scripts/fuzz.sh [SECONDS_PER_HARNESS] [HARNESS...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
shift || true
build="$root/build/fuzz"
# A fixed seed makes a run repeatable: the same harness and corpus explore the same inputs, so a
# finding reproduces and a run that passed here passes again. KAMDEX_FUZZ_SEED=0 picks one at random.
seed="${KAMDEX_FUZZ_SEED:-1}"

if ! ls "$root"/fuzz/*_fuzz.cpp >/dev/null 2>&1; then
    echo "fuzz: no harnesses"
    exit 0
fi
# Configured on every run, so that a build folder kept from an earlier run takes changed settings.
# Optimised at -O2 with every sanitizer on: the harnesses that open and save whole documents spend
# most of their time in the code under test, which runs markedly faster than at -O1.
CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKAMDEX_FUZZ=ON -DKAMDEX_GUI=OFF -DKAMDEX_SANITIZE=ON -DKAMDEX_WERROR=ON -DCMAKE_CXX_FLAGS=-O2 >/dev/null
targets=()
for f in "$root"/fuzz/*_fuzz.cpp; do
    targets+=("fuzz_$(basename "$f" _fuzz.cpp)")
done
# The simulator builds here too: it must not need the Qt layers, which this build leaves out.
cmake --build "$build" --target "${targets[@]}" kamdex-devsim >&2

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    for f in "$root"/fuzz/*_fuzz.cpp; do
        n="$(basename "$f" _fuzz.cpp)"
        harnesses+=("$n")
    done
fi
for name in "${harnesses[@]}"; do
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    inputs=()
    [ -d "$root/fuzz/corpus/$name" ] && inputs=("$root/fuzz/corpus/$name")
    echo "fuzz: $name for ${seconds}s"
    (cd "$build" && "./fuzz/fuzz_$name" -max_total_time="$seconds" -seed="$seed" -timeout=5 -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus" "${inputs[@]}" 2>"$build/$name.log") || {
        tail -60 "$build/$name.log" >&2
        echo "fuzz: $name FAILED" >&2
        exit 1
    }
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/$name.log" | sed "s/^/fuzz: $name /"
done
