# Sourced: coil_start_xvfb SIZE [detached] starts a private Xvfb screen of SIZE (WIDTHxHEIGHT) on
# a display that no one uses, and returns once it is ready, with xvfb_pid and xvfb_display (":N")
# set; it returns 1 if the screen did not come up. With "detached" the server runs in a session of
# its own, apart from the caller's terminal, so that a test runner does not wait for it.
coil_start_xvfb() {
  local size="$1" fd_file
  fd_file="$(mktemp)"
  if [ "${2:-}" = detached ]; then
    setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fd_file" </dev/null \
      >/dev/null 2>&1 &
  else
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  fi
  # shellcheck disable=SC2034 # for the caller
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  xvfb_display=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  [ "$xvfb_display" != ":" ]
}
