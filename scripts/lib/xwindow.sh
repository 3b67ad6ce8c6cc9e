# Sourced: finding and capturing a Wine window on the X display of DISPLAY: xwindow_wait CAPTION,
# xwindow_origin WINDOW and xwindow_png WINDOW FILE.

# Prints the X window of the top-level window captioned $1, waiting up to 10 s; nothing if none.
# With Wine's windows unmanaged, each top-level window is an X window of its own.
xwindow_wait() {
  local id
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree | awk -v name="\"$1\"" 'index($0, name) { print $1; exit }')
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
}

# The upper left corner of X window $1 on the screen, as "x y".
xwindow_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                          END { print x, y }'
}

# Writes X window $1 as the PNG file $2. The window itself, not the root: a Wine window inside
# another can read back black from the root window.
xwindow_png() {
  xwd -silent -id "$1" | "$(command -v convert-im6.q16 || command -v convert)" xwd:- "png:$2"
}
