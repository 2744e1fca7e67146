#!/usr/bin/env bash
# Installs the build into a temporary prefix with cmake --install and starts
# the game through bin/vurtle-quimp: it finds its samples, documents and
# manual beside the real program, which only works if the link resolves.
GAME_DIR=unused
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/installed.sh"

prefix="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install.log" 2>&1 || fail "install failed: $(tail -n 5 "$WORK/install.log")"
check_tree "$prefix"
# Every installed file is in the manifest, so it can be removed again.
while read -r f; do
    grep -qxF "$f" "$BUILD_DIR/install_manifest.txt" || fail "installed but not in the manifest: $f"
done < <(find "$prefix" ! -type d)

play_installed "$prefix/bin/vurtle-quimp"
echo "installed program: ok"
