#!/usr/bin/env bash
# Runs one generator step given as a shell command line, with all demo helpers loaded.
# make_demo_book.sh feeds these lines through xargs to run steps side by side.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source "$here/text.sh"
source "$here/art.sh"
source "$here/words.sh"
source "$here/images.sh"
source "$here/rhythm.sh"
source "$here/blocks.sh"
source "$here/audio.sh"
eval "$1"
