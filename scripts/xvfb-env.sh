# Sourced: gives the Windows dialog a display. Keeps the user's DISPLAY when there is one and
# COIL_XVFB is not 1; otherwise starts a private Xvfb and exports its DISPLAY, with XVFB_PID set
# for the caller to stop it.
if [ -z "${DISPLAY:-}" ] || [ "${COIL_XVFB:-}" = 1 ]; then
  source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
  coil_start_xvfb 1280x1024
  export DISPLAY="$xvfb_display"
  XVFB_PID=$xvfb_pid
fi
