# Sourced: where the Windows tests' prefixes other than the default one live. Lane N's Wine prefix
# (cmake/CoilTests.cmake) is build/wineprefix-lane<N>, a copy of the default one, with its lock,
# held while a test runs in it, beside it (coil_lane_prefix N); the running session
# (scripts/wine-session.sh) keeps its displays, processes and number of lanes in build/wine-session
# (coil_wine_session). The tests at another screen resolution (LogPixels) each run in a prefix of
# their own (coil_wine_resolutions; coil_resolution_prefix DPI; scripts/wine-run.sh --dpi,
# host/CMakeLists.txt).
# shellcheck disable=SC2034 # the variables are for the scripts that source this
_coil_build="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build"
coil_wine_session="$_coil_build/wine-session"
coil_lane_prefix() { echo "$_coil_build/wineprefix-lane$1"; }
coil_wine_resolutions="144 192"
coil_resolution_prefix() { echo "$_coil_build/wineprefix-$1"; }
