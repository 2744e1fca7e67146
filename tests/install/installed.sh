# Checks shared by the install tests: the layout of an installed tree, and
# the installed game started through its link. Sourced after ../e2e/lib.sh;
# APP_DIR is the game's folder relative to the prefix (lib/vurtle-quimp).

APP_ID=org.example.VurtleQuimp

# The files an installation under `prefix` must hold. The game's folder may
# hold more (modules the game loads from beside itself), so it is not
# compared against a complete list. What does not depend on the machine (the
# samples, the documents) lies under share/, and the game's folder links to
# it, so the game finds it beside itself.
check_tree() {
    local prefix=$1 app=$1/$APP_DIR f link real
    for f in "$app/vurtle-quimp" "$app/Manual.EXE" "$app/readme.txt" "$app/whatsnew.txt" \
             "$app"/SOUND/{NW.WAV,NE.WAV,SW.WAV,SE.WAV,Point.wav,Miss.wav,Over.wav} \
             "$prefix/share/vurtle-quimp/SOUND/NW.WAV" "$prefix/share/doc/vurtle-quimp/readme.txt" \
             "$prefix/share/applications/$APP_ID.desktop" "$prefix/share/metainfo/$APP_ID.metainfo.xml" \
             "$prefix/share/man/man6/vurtle-quimp.6.gz" "$prefix/share/doc/vurtle-quimp/copyright"; do
        [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
    done
    for f in vurtle-quimp Manual.EXE; do [ -x "$app/$f" ] || fail "$f is not executable"; done
    for size in 16 24 32 48 64 128 256; do
        f="$prefix/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
        [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
        [ "$(identify -format %wx%h "$f")" = "${size}x$size" ] || fail "the ${size}x$size icon is $(identify -format %wx%h "$f")"
    done
    grep -qx "Icon=$APP_ID" "$prefix/share/applications/$APP_ID.desktop" || fail "desktop entry names another icon"

    # Each link relative, so the tree can be moved, and leading where it must.
    for f in "bin/vurtle-quimp:$APP_DIR/vurtle-quimp" "$APP_DIR/SOUND:share/vurtle-quimp/SOUND" \
             "$APP_DIR/readme.txt:share/doc/vurtle-quimp/readme.txt" \
             "$APP_DIR/whatsnew.txt:share/doc/vurtle-quimp/whatsnew.txt"; do
        link=$(readlink "$prefix/${f%%:*}") || fail "${f%%:*} is not a link"
        [ "${link#/}" = "$link" ] || fail "${f%%:*} links to an absolute path: $link"
        real=$(readlink -f "$prefix/${f%%:*}")
        [ "$real" = "$(readlink -f "$prefix/${f#*:}")" ] || fail "${f%%:*} leads to $real, not ${f#*:}"
    done
    # Nothing under lib/ that could lie under share/.
    real=$(find "$app" -type f \( -name '*.txt' -o -iname '*.wav' \))
    [ -z "$real" ] || fail "machine-independent files in $APP_DIR: $real"
}

# Starts the game through `link` on a private X server, from a folder of no
# importance: the start window appears; PLAY with sound brings the console
# up, which it only does when it finds the SOUND folder (else an error box);
# its menu opens the two documents and starts the manual from the game's
# folder.
play_installed() {
    local link=$1 app splash console manual f
    app=$(dirname "$(readlink -f "$link")")
    # The desktop's opener, replaced by one that writes down what it was asked.
    mkdir -p "$WORK/opener"
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$WORK/opened" >"$WORK/opener/xdg-open"
    chmod +x "$WORK/opener/xdg-open"
    export PATH="$WORK/opener:$PATH"

    cd "$WORK"
    start_x
    GAME_DIR=$(dirname "$link")
    start_game
    splash=$(wait_window "$START_TITLE")
    choose_sound "$splash" 0
    click_play "$splash"
    console=$(wait_window "$CONSOLE_TITLE")
    xdotool search --onlyvisible --name "^Error$" >/dev/null 2>&1 && fail "the game reported an error"
    [ "$(setting SoundMode)" = 0 ] || fail "SoundMode is $(setting SoundMode), not 0"

    xdotool windowactivate --sync "$console" 2>/dev/null || xdotool windowfocus --sync "$console"
    xdotool key F2
    xdotool key F3
    for _ in $(seq 50); do [ "$(wc -l <"$WORK/opened" 2>/dev/null)" = 2 ] && break; sleep 0.1; done
    for f in readme.txt whatsnew.txt; do
        grep -qx "file://$app/$f" "$WORK/opened" 2>/dev/null || fail "$f not opened from $app: $(cat "$WORK/opened" 2>/dev/null)"
    done
    xdotool key F4
    manual=$(wait_window "$MANUAL_TITLE")
    # Started apart from the game: ended with it at clean-up.
    PIDS+=("$(xdotool getwindowpid "$manual")")
}
