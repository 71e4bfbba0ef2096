#!/usr/bin/env bash
# Builds and runs the benchmarks (Google Benchmark, GSL as the yardstick) in build-bench/.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fehlend=()
for paket in libbenchmark-dev libgsl-dev; do
  dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
done
if ((${#fehlend[@]})); then
  als_root=()
  [ "$(id -u)" -eq 0 ] || als_root=(sudo)
  "${als_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y --no-install-recommends "${fehlend[@]}"
fi
"$wurzel/scripts/setup.sh" "$wurzel/build-bench" -DCMAKE_BUILD_TYPE=Release -DNODALIS_BENCHMARKS=ON -DBUILD_TESTING=OFF
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$wurzel/build-bench/benchmarks/nodalis_benchmarks" "$@"
