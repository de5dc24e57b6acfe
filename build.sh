#!/usr/bin/env bash
# Packages, then the release build with its resources into build/release/bin/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}"
