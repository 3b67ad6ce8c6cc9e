# Sourced: gives the Windows dialog a display. Keeps the user's DISPLAY when there is one and
# COIL_XVFB is not 1; otherwise starts a private Xvfb and exports its DISPLAY, with XVFB_PID set
# for the caller to stop it.
if [ -z "${DISPLAY:-}" ] || [ "${COIL_XVFB:-}" = 1 ]; then
  _coil_fd_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$_coil_fd_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$_coil_fd_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$_coil_fd_file")"
  rm -f "$_coil_fd_file"
  unset _coil_fd_file
fi
