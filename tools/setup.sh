#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/progress.sh"
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | grep -v '^\s*$')
# One query for all of them (a name dpkg does not know is left out of its answer).
declare -A installed=()
while read -r pkg status; do
  if [ "$status" = "install ok installed" ]; then installed[$pkg]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for pkg in "${wanted[@]}"; do
  [ -n "${installed[$pkg]:-}" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing ${#missing[@]} packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
echo "  reading the package lists (apt-get update)"
$sudo apt-get update -qq

# Reads apt's status lines ("dlstatus:N:PERCENT:TEXT" while downloading,
# "pmstatus:PACKAGE:PERCENT:TEXT" while unpacking and setting up).
show_apt() {
  local kind _ percent text phase=""
  progress_start
  while IFS=: read -r kind _ percent text; do
    # Each phase counts its tenths from the start.
    if [ "$kind" != "$phase" ]; then phase="$kind" progress_tenth=-1; fi
    case "$kind" in
      dlstatus) progress_show "${percent%%.*}" "  downloading: ${percent%%.*}%" ;;
      pmstatus) progress_show "${percent%%.*}" "  installing: ${percent%%.*}%, $text" ;;
    esac
  done
  progress_end
}

# apt's own output goes on to the console as before; its status lines come through fd 3.
{ $sudo apt-get install -y -qq --no-install-recommends -o APT::Status-Fd=3 "${missing[@]}" 3>&1 1>&4 4>&-; } 4>&1 |
  show_apt
