#!/usr/bin/env bash
# What the game's whole process spends while the bonus round waits for the person to type the
# solution (the grid's cursor blinking every 150 ms, the countdown running), measured from outside
# as for a user's process: vkbonuswait on an X server, its user + system time and its context
# switches over SECONDS (default 60), RUNS times (default 3).
#   bench/bonus-round-cpu.sh BUILD_DIR DISPLAY [SECONDS] [RUNS] [WHAT]
# DISPLAY names the X display, as ":93". When an X server runs there, the program shows on it;
# otherwise the script starts Xvfb on that display for its runs and ends it afterwards.
# WHAT names the process measured:
#   loesung      the game while the person types the solution (the default);
#   buchstaben   the game while the bonus round waits for the letter choice (no blink, no countdown);
#   kasten       a bare Qt window whose 24 x 24 box blinks at the same 150 ms (vkblinkfloor): what
#                the blink costs any Qt program on this screen and machine, the floor for "loesung";
#   takt         the same bare window with its 150 ms timer firing and painting nothing.
# Measure them side by side in one sitting: on a busy machine the figures drift between sittings.
# Each run starts the program with a home of its own: HOME and every XDG folder (config, data,
# cache, state, runtime, documents) lie in a fresh folder that is removed afterwards.
# Prints one line per run: "WHAT lauf N: cpu P % eines Kerns, W Kontextwechsel je Sekunde".
# P is utime + stime of the whole process (/proc/PID/stat), which keeps what its ended threads
# spent (Qt ends pooled threads that idled for 30 s); it is counted in clock ticks, so one tick
# is 100 / CLK_TCK / SECONDS % (0.017 % over 60 s at 100 ticks a second). The kernel keeps no
# per-process count of context switches: W adds up each thread's switches, read every second, so a
# thread that ends counts up to the last reading before its end.
set -euo pipefail
[ $# -ge 2 ] || { echo "Aufruf: $0 BUILD_DIR DISPLAY [SEKUNDEN] [LAEUFE] [WAS]" >&2; exit 1; }
build=$(realpath "$1")
display=$2
seconds=${3:-60}
runs=${4:-3}
what=${5:-loesung}
[[ "$display" =~ ^:[0-9]+$ ]] || { echo "DISPLAY wie :93 angeben, nicht \"$display\"" >&2; exit 1; }
case "$what" in
loesung) program="$build/bin/vkbonuswait"; arguments=() ;;
buchstaben) program="$build/bin/vkbonuswait"; arguments=(buchstaben) ;;
kasten) program="$build/bin/vkblinkfloor"; arguments=(box) ;;
takt) program="$build/bin/vkblinkfloor"; arguments=(timer) ;;
*) echo "unbekannt: $what (loesung, buchstaben, kasten, takt)" >&2; exit 1 ;;
esac
[ -x "$program" ] || { echo "$program fehlt: erst bauen" >&2; exit 1; }
ticks=$(getconf CLK_TCK)
# The caller's X server may want the caller's key, which a home of its own would hide.
xauthority=${XAUTHORITY:-$HOME/.Xauthority}

socket="/tmp/.X11-unix/X${display#:}"
xserver=
out=$(mktemp)
home=
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null || true
    [ -n "$home" ] && rm -rf "$home"
    rm -f "$out"
}
trap cleanup EXIT
trap "exit 1" INT TERM
if [ ! -e "$socket" ]; then
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xserver=$!
    for _ in $(seq 50); do [ -e "$socket" ] && break; sleep 0.1; done
    [ -e "$socket" ] || { echo "Xvfb startet nicht auf $display" >&2; exit 1; }
fi

# utime + stime of the whole process in clock ticks (the name in brackets may hold blanks).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
# "thread switches" for each thread alive now.
thread_switches() {
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {split(FILENAME, part, "/"); n[part[5]] += $2}
         END {for (t in n) print t, n[t]}' /proc/"$1"/task/*/status 2>/dev/null || true
}

for run in $(seq "$runs"); do
    home=$(mktemp -d)
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/.local/state" "$home/Dokumente" "$home/laufzeit"
    chmod 700 "$home/laufzeit"
    echo "XDG_DOCUMENTS_DIR=\"$home/Dokumente\"" >"$home/.config/user-dirs.dirs"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
        XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/laufzeit" XDG_DOCUMENTS_DIR="$home/Dokumente" \
        XAUTHORITY="$xauthority" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" "${arguments[@]}" >"$out" 2>/dev/null &
    game=$!
    for _ in $(seq 600); do grep -q bereit "$out" && break; sleep 0.1; done
    grep -q bereit "$out" || { echo "lauf $run: $what wartet nicht" >&2; exit 1; }
    sleep 2 # what the start left to do has settled
    declare -A first=() last=()
    while read -r thread count; do first[$thread]=$count; last[$thread]=$count; done < <(thread_switches "$game")
    cpu0=$(cpu_ticks "$game"); t0=$(date +%s.%N)
    for _ in $(seq "$seconds"); do
        sleep 1
        while read -r thread count; do last[$thread]=$count; done < <(thread_switches "$game")
    done
    cpu1=$(cpu_ticks "$game"); t1=$(date +%s.%N)
    while read -r thread count; do last[$thread]=$count; done < <(thread_switches "$game")
    kill "$game"; wait "$game" 2>/dev/null || true; game=
    rm -rf "$home"; home=
    switched=0
    for thread in "${!last[@]}"; do switched=$((switched + last[$thread] - ${first[$thread]:-0})); done
    unset first last
    awk -v c=$((cpu1 - cpu0)) -v t="$ticks" -v s="$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')" -v w="$switched" \
        -v r="$run" -v what="$what" \
        'BEGIN {printf "%s lauf %d: cpu %.2f %% eines Kerns, %.1f Kontextwechsel je Sekunde\n", what, r, 100 * c / t / s, w / s}'
done
