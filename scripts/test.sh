#!/usr/bin/env bash
# Set-up, build, and the whole test suite:
#  1. as built for use;
#  2. again with AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. the fuzz targets of the number and block readers (clang, libFuzzer, both sanitizers);
#  4. the Debian package: built, checked, started (on CI also installed);
#  5. the tests of the work off the event loop with ThreadSanitizer.
# NODALIS_STUFEN picks stages by number, e.g. NODALIS_STUFEN="1 4" (default: all);
# the set-up, which installs what every stage needs, always runs.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

alleStufen="1 2 3 4 5"
read -r -d '' -a gewaehlt <<< "${NODALIS_STUFEN:-$alleStufen}" || true
for nummer in "${gewaehlt[@]}"; do
  [[ " $alleStufen " == *" $nummer "* ]] || { echo "Stufe \"$nummer\" gibt es nicht (Stufen: $alleStufen)." >&2; exit 1; }
done
stufe() {  # number, title: true and the heading for a chosen stage
  [[ " ${gewaehlt[*]} " == *" $1 "* ]] || return 1
  echo "=== $1. $2"
}

# Display server, mouse and screenshots; clang with libFuzzer; packaging tools.
export NODALIS_PAKETSAETZE="test paket"
"$wurzel/scripts/setup.sh" --nur-pakete

if stufe 1 "Tests"; then
  "$wurzel/scripts/setup.sh" "$wurzel/build"
  ctest --test-dir "$wurzel/build" --output-on-failure --no-tests=error -j"$(nproc)"
fi

if stufe 2 "Tests mit AddressSanitizer und UndefinedBehaviorSanitizer"; then
  "$wurzel/scripts/setup.sh" "$wurzel/build-sanitizer" -DCMAKE_BUILD_TYPE=Debug -DNODALIS_SANITIZE=ON
  ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS="suppressions=$wurzel/tests/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$wurzel/build-sanitizer" --output-on-failure --no-tests=error -j"$(nproc)"
fi

if stufe 3 "Fuzzing"; then
  CC=clang CXX=clang++ "$wurzel/scripts/setup.sh" "$wurzel/build-fuzz" -DNODALIS_FUZZ=ON -DBUILD_TESTING=OFF
  ctest --test-dir "$wurzel/build-fuzz" --output-on-failure --no-tests=error -j"$(nproc)"
fi

if stufe 4 "Debian-Paket"; then
  deb="$("$wurzel/scripts/paket.sh" | tail -1)"
  bash "$wurzel/tests/paketpruefung.sh" "$deb"
fi

if stufe 5 "Arbeit im Hintergrund mit ThreadSanitizer"; then
  # Only the tests that drive the runner (paste, clipboard, compute command,
  # evaluation blocks), built alone: the whole suite under TSan would take long.
  tsanTests="tst_hintergrund tst_ablauf tst_gitteraustausch tst_tabelle tst_tabelleberechnen tst_auswertungenmenue"
  NODALIS_ZIELE="$tsanTests" "$wurzel/scripts/setup.sh" "$wurzel/build-tsan" -DNODALIS_TSAN=ON
  TSAN_OPTIONS="suppressions=$wurzel/tests/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir "$wurzel/build-tsan" --output-on-failure --no-tests=error -j"$(nproc)" \
    -R "^($(echo $tsanTests | tr ' ' '|'))\$"
fi
