#!/usr/bin/env bash
# Installs what Kamdex needs, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole test suite. Undefined behaviour, a leak or a failed test fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh"
build="$("$root/scripts/build.sh" asan)"
# The optimised build a user runs and a packager makes: built once, with warnings as errors, since an
# optimising compiler warns where the test build is silent.
"$root/scripts/build.sh" release >/dev/null
# The Debian package, from the release build's objects (compiler cache); a test unpacks and checks it.
KAMDEX_DEB="$("$root/scripts/package.sh")"
export KAMDEX_DEB
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# Every libFuzzer harness runs for a limited time, starting from its committed seed inputs: nine
# harnesses of 20 s and their clang build take well under ten minutes on two cores.
"$root/scripts/fuzz.sh" "${KAMDEX_FUZZ_SECONDS:-20}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
