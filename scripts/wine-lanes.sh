# Sourced: where the lanes of the Windows tests live (cmake/CoilTests.cmake). Lane N's Wine prefix
# is build/wineprefix-lane<N>, a copy of the default one; its lock, held while a test runs in it, beside it. The running session
# (scripts/wine-session.sh) keeps its displays, processes and number of lanes in build/wine-session.
_coil_build="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build"
coil_wine_session="$_coil_build/wine-session"
coil_lane_prefix() { echo "$_coil_build/wineprefix-lane$1"; }
# The screen resolutions (LogPixels) of the tests that run in a prefix of their own
# (scripts/wine-dpi-run.sh, host/CMakeLists.txt), and where each prefix lives.
coil_wine_resolutions="144 192"
coil_resolution_prefix() { echo "$_coil_build/wineprefix-$1"; }
