#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# (.clang-format at the root). Run by `tools/setup.sh test`; to fix a tree:
#   git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed" >&2
  exit 1
fi
out="$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run 2>&1 || true)"
if [ -n "$out" ]; then
  count="$(grep -c 'warning:' <<<"$out" || true)"
  grep -oE '^[^:]+:[0-9]+' <<<"$out" | head -n 20 >&2
  echo "check-format: $count places differ from clang-format (first ones above)" >&2
  exit 1
fi
echo "check-format: every tracked C++ file is formatted"
