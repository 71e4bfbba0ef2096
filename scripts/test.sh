#!/usr/bin/env bash
# Set-up, build, and the whole test suite:
#  1. as built for use;
#  2. again with AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the fuzz targets of the number and block readers (clang, libFuzzer, both sanitizers);
#  4. the Debian package: built, checked, started (on CI also installed).
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Display server, mouse and screenshots; clang with libFuzzer; packaging tools.
export NODALIS_ZUSATZPAKETE="xvfb xauth xdotool imagemagick clang libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream"
"$wurzel/scripts/setup.sh" --nur-pakete

echo "=== 1. Tests"
"$wurzel/scripts/setup.sh" "$wurzel/build"
ctest --test-dir "$wurzel/build" --output-on-failure --no-tests=error -j"$(nproc)"

echo "=== 2. Tests mit AddressSanitizer und UndefinedBehaviorSanitizer"
"$wurzel/scripts/setup.sh" "$wurzel/build-sanitizer" -DCMAKE_BUILD_TYPE=Debug -DNODALIS_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1 \
LSAN_OPTIONS="suppressions=$wurzel/tests/lsan.supp" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$wurzel/build-sanitizer" --output-on-failure --no-tests=error -j"$(nproc)"

echo "=== 3. Fuzzing"
CC=clang CXX=clang++ "$wurzel/scripts/setup.sh" "$wurzel/build-fuzz" -DNODALIS_FUZZ=ON -DBUILD_TESTING=OFF
ctest --test-dir "$wurzel/build-fuzz" --output-on-failure --no-tests=error -j"$(nproc)"

echo "=== 4. Debian-Paket"
deb="$("$wurzel/scripts/paket.sh" | tail -1)"
bash "$wurzel/tests/paketpruefung.sh" "$deb"
