#!/usr/bin/env bash
# What the game's whole process spends while the bonus round waits for the person to type the
# solution (the grid's cursor blinking every 150 ms, the countdown running), measured from outside
# as for a user's process: vkbonuswait on an X server (Xvfb), its user + system time and its
# context switches from /proc over SECONDS (default 60), RUNS times (default 3).
#   bench/bonus-round-cpu.sh BUILD_DIR [SECONDS] [RUNS] [WHAT]
# WHAT names the process measured:
#   loesung      the game while the person types the solution (the default);
#   buchstaben   the game while the bonus round waits for the letter choice (no blink, no countdown);
#   kasten       a bare Qt window whose 24 x 24 box blinks at the same 150 ms (vkblinkfloor): what
#                the blink costs any Qt program on this screen and machine, the floor for "loesung";
#   takt         the same bare window with its 150 ms timer firing and painting nothing.
# Measure them side by side in one sitting: on a busy machine the figures drift between sittings.
# Prints one line per run: "WHAT lauf N: cpu P % eines Kerns (Takte: Q %), W Kontextwechsel je Sekunde",
# P from the threads' run time in nanoseconds, Q from utime + stime in clock ticks.
set -euo pipefail
build=$(realpath "$1")
seconds=${2:-60}
runs=${3:-3}
what=${4:-loesung}
case "$what" in
loesung) program="$build/bin/vkbonuswait"; arguments=() ;;
buchstaben) program="$build/bin/vkbonuswait"; arguments=(buchstaben) ;;
kasten) program="$build/bin/vkblinkfloor"; arguments=(box) ;;
takt) program="$build/bin/vkblinkfloor"; arguments=(timer) ;;
*) echo "unbekannt: $what (loesung, buchstaben, kasten, takt)" >&2; exit 1 ;;
esac
[ -x "$program" ] || { echo "$program fehlt: erst bauen" >&2; exit 1; }
ticks=$(getconf CLK_TCK)

# A free display number for our own X server.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
out=$(mktemp)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    kill "$xserver" 2>/dev/null || true
    rm -f "$out"
}
trap cleanup EXIT
trap "exit 1" INT TERM
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The same time in nanoseconds, summed over the process's threads (the clock ticks are coarse).
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {printf "%d", n}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n}'; }

for run in $(seq "$runs"); do
    home=$(mktemp -d)
    HOME="$home" XDG_CONFIG_HOME="$home/.config" DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$program" "${arguments[@]}" >"$out" 2>/dev/null &
    game=$!
    for _ in $(seq 600); do grep -q bereit "$out" && break; sleep 0.1; done
    grep -q bereit "$out" || { echo "lauf $run: $what wartet nicht" >&2; exit 1; }
    sleep 2 # what the start left to do has settled
    cpu0=$(cpu_ticks "$game"); ns0=$(cpu_ns "$game"); cs0=$(switches "$game")
    sleep "$seconds"
    cpu1=$(cpu_ticks "$game"); ns1=$(cpu_ns "$game"); cs1=$(switches "$game")
    kill "$game"; wait "$game" 2>/dev/null || true; game=
    rm -rf "$home"
    awk -v c=$((cpu1 - cpu0)) -v t="$ticks" -v n=$((ns1 - ns0)) -v s="$seconds" -v w=$((cs1 - cs0)) -v r="$run" -v what="$what" \
        'BEGIN {printf "%s lauf %d: cpu %.3f %% eines Kerns (Takte: %.2f %%), %.1f Kontextwechsel je Sekunde\n", what, r, 100 * n / 1e9 / s, 100 * c / t / s, w / s}'
done
