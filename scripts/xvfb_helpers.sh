# The helpers of the scripts that drive our programs under Xvfb; sourced, not run.

# Waits until a visible window's name matches; prints its id.
wait_window() {
  local id=""
  for _ in $(seq 1 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window '$1' appeared" >&2
  return 1
}

# The window with its frame, as the user sees it, into file.
shoot() {
  local id="$1" file="$2" x y width height extents l r t b
  # xwininfo's absolute position is the client's; xdotool's would be off by the frame.
  x="$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')"
  y="$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')"
  width="$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')"
  height="$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')"
  extents="$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')"
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  import -window root -crop "$((width + l + r))x$((height + t + b))+$((x - l))+$((y - t))" +repage "$file"
}
