#!/usr/bin/env bash
# Set-up, build, and the whole test suite.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$wurzel/scripts/setup.sh" "$wurzel/build"
cd "$wurzel/build"
ctest --output-on-failure --no-tests=error -j"$(nproc)"
