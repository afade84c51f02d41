#!/usr/bin/env bash
# Installs what building and running need, builds the release preset and starts the program.
set -euo pipefail
# Documents named relative to where the command was given, before changing into the project.
args=()
for a in "$@"; do
  if [[ "$a" != -* ]]; then
    args+=("$(realpath -m -- "$a")")
  else
    args+=("$a")
  fi
done
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release -DVEL_BENCH=OFF >/dev/null
cmake --build --preset release --target veldraw -j "$(nproc)"
exec build/release/veldraw "${args[@]}"
