#!/usr/bin/env bash
# Set-up, build the program alone (the test command builds the rest), start it.
set -euo pipefail
wurzel="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
NODALIS_ZIELE=nodalis "$wurzel/scripts/setup.sh" "$wurzel/build"
exec "$wurzel/build/nodalis"
