# The progress of a long step, sourced by the set-up and build scripts: on a terminal
# one line written over in place, otherwise a plain line each tenth of the way.
#   progress_start           before the first progress_show of a step
#   progress_show PERCENT TEXT
#   progress_say TEXT        a line of its own in the middle of a step
#   progress_end             after the last one: ends the line on a terminal

progress_start() {
  progress_tenth=-1
  progress_open=""
}

progress_show() {
  local percent="$1" text="$2"
  if [ -t 1 ]; then
    printf '\r\033[K%s' "$text"
    progress_open=yes
  elif ((percent / 10 > progress_tenth)); then
    progress_tenth=$((percent / 10))
    printf '%s\n' "$text"
  fi
}

progress_say() {
  if [ -n "$progress_open" ]; then printf '\r\033[K'; fi
  printf '%s\n' "$1"
  progress_open=""
}

progress_end() {
  if [ -n "$progress_open" ]; then printf '\n'; fi
  progress_open=""
}

# Seconds as minutes:seconds.
progress_clock() {
  printf '%d:%02d' $(($1 / 60)) $(($1 % 60))
}
