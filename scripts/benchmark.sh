#!/usr/bin/env bash
# Builds and runs the benchmarks (Google Benchmark, GSL as the yardstick) in build-bench/.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NODALIS_PAKETSAETZE=benchmark "$wurzel/scripts/setup.sh" "$wurzel/build-bench" \
  -DCMAKE_BUILD_TYPE=Release -DNODALIS_BENCHMARKS=ON -DBUILD_TESTING=OFF
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$wurzel/build-bench/benchmarks/nodalis_benchmarks" "$@"
