# Sourced: finding and capturing a Wine window on the X display of DISPLAY: xwindow_wait CAPTION,
# xwindow_origin WINDOW, xwindow_png WINDOW FILE and xwindow_compose FILE WINDOW...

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

# Writes the X windows $2... as they lie on the screen, each over the ones before it, as the PNG
# file $1, as large as the part of the screen that they cover. Each window is captured on its own
# (see xwindow_png), so windows that overlap come out as the screen shows them.
xwindow_compose() {
  local out=$1 tmp window x y left= top= right= bottom= width height
  shift
  tmp=$(mktemp -d)
  local layers=()
  for window in "$@"; do
    xwindow_png "$window" "$tmp/$window.png"
    read -r x y < <(xwindow_origin "$window")
    width=$(identify -format %w "$tmp/$window.png")
    height=$(identify -format %h "$tmp/$window.png")
    if [ -z "$left" ] || [ "$x" -lt "$left" ]; then left=$x; fi
    if [ -z "$top" ] || [ "$y" -lt "$top" ]; then top=$y; fi
    if [ -z "$right" ] || [ $((x + width)) -gt "$right" ]; then right=$((x + width)); fi
    if [ -z "$bottom" ] || [ $((y + height)) -gt "$bottom" ]; then bottom=$((y + height)); fi
    layers+=("$window $x $y")
  done
  local arguments=(-size "$((right - left))x$((bottom - top))" xc:white)
  for layer in "${layers[@]}"; do
    read -r window x y <<<"$layer"
    arguments+=("$tmp/$window.png" -geometry "+$((x - left))+$((y - top))" -composite)
  done
  "$(command -v convert-im6.q16 || command -v convert)" "${arguments[@]}" "$out"
  rm -rf "$tmp"
}
