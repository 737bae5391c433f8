#!/usr/bin/env bash
# Sets up what the machine lacks, builds, lays out the program folder build/Tessaron/ and starts Tessaron.
# Arguments are passed to the program (for example /log).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display is available to show Tessaron's window. On a machine without a screen, run it" >&2
  echo "on a virtual display instead:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' scripts/run.sh" >&2
  exit 1
fi
exec build/Tessaron/tessaron "$@"
