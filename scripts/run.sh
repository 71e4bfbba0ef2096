#!/usr/bin/env bash
# Set-up, build, and start the program.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$wurzel/scripts/setup.sh" "$wurzel/build"
exec "$wurzel/build/nodalis"
