#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix, making the prefix on first
# use. CTest uses it as the emulator of the cross-built tests.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
"$(dirname "$0")/wine-prefix.sh"
exec wine "$@"
