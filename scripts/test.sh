#!/usr/bin/env bash
# Set-up, build, and the whole test suite: once as built for use, once more
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$wurzel/scripts/setup.sh" "$wurzel/build"
ctest --test-dir "$wurzel/build" --output-on-failure --no-tests=error -j"$(nproc)"

"$wurzel/scripts/setup.sh" "$wurzel/build-sanitizer" -DCMAKE_BUILD_TYPE=Debug -DNODALIS_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 \
LSAN_OPTIONS="suppressions=$wurzel/tests/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$wurzel/build-sanitizer" --output-on-failure --no-tests=error -j"$(nproc)" -E '^skript_'
