# shellcheck shell=bash
# The spoken names of the buttons. Sourced after lib.sh and audio.sh.

# Every name a SpokenName gives in the scene and node-template files named, once each, sorted.
# Usage: spoken_names FILE...
spoken_names() {
  grep -ho '"type": "SpokenName", "name": "[^"]*"' "$@" | sed 's/.*"name": "//; s/"$//' | sort -u
}
