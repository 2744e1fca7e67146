#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the game through
# bin/vurtle-quimp: the start window appears, and PLAY with sound finds the
# samples beside the real program, which only works if the link resolves.
GAME_DIR=unused
source "$(dirname "$0")/../e2e/lib.sh"

prefix="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install.log" 2>&1 || fail "install failed: $(tail -n 5 "$WORK/install.log")"
app="$prefix/lib/vurtle-quimp"
for f in "$app/vurtle-quimp" "$app/vq-sound-sdl.so" "$app/Manual.EXE" "$app/readme.txt" "$app/whatsnew.txt" "$app/SOUND/NW.WAV" \
         "$prefix/share/applications/vurtle-quimp.desktop" "$prefix/share/metainfo/vurtle-quimp.metainfo.xml" \
         "$prefix/share/icons/hicolor/256x256/apps/vurtle-quimp.png" "$prefix/share/icons/hicolor/48x48/apps/vurtle-quimp.png"; do
    [ -e "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
link=$(readlink "$prefix/bin/vurtle-quimp") || fail "bin/vurtle-quimp is not a link"
[ "${link#/}" = "$link" ] || fail "bin/vurtle-quimp links to an absolute path: $link"

# Run from elsewhere, so nothing is found by way of the current folder.
cd "$WORK"
start_x
GAME_DIR="$prefix/bin"
start_game
splash=$(wait_window "About Vurtle Quimp")
choose_sound "$splash" 0
click_play "$splash"
wait_window "Kestrano\) Simulator" >/dev/null
echo "installed program: ok"
