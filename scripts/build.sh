#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as BUILD_DIR), with extra CMake arguments passed on.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
