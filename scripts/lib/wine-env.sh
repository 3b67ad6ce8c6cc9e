# Sourced: the environment of a private, quiet 32-bit Wine prefix (WINEPREFIX, WINEARCH, WINEDEBUG,
# WINEDLLOVERRIDES). COIL_WINEPREFIX overrides the prefix's place (default: build/wineprefix in the
# source tree). scripts/wine-prefix.sh makes the prefix.
_coil_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export WINEPREFIX="${COIL_WINEPREFIX:-$_coil_root/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset _coil_root
