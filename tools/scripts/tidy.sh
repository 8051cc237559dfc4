#!/usr/bin/env bash
# tidy.sh [JOBS]: runs clang-tidy over src/, sandbox/, tools/, tests/ and bench/ with the project's .clang-tidy.
# clang cannot read gcc's precompiled headers, so it uses a build folder of its own without them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
cmake --preset dev -B build/tidy -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
# Generated sources (moc, resources) must exist for the files that include them.
ninja -C build/tidy -t targets all | sed -n 's/^\(.*_autogen\|.*moc[^:]*\.cpp\|.*qrc_[^:]*\.cpp\): .*/\1/p' |
    xargs -r ninja -C build/tidy >/dev/null
# Sources of ours only: moc output lies under build/, which the header filter leaves out.
run-clang-tidy -p build/tidy -j "${1:-$(nproc)}" -quiet -header-filter="^$root/(src|sandbox|tools|tests|bench)/" \
    "^$root/src/" "^$root/sandbox/" "^$root/tools/" "^$root/tests/" "^$root/bench/"
