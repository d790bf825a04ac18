#!/usr/bin/env bash
# What a recursion of an install script costs the whole process, measured from outside: vkscript
# runs a recursion without end (until "Zu viele verschachtelte Funktionsaufrufe") and recursions
# 100,000 deep that end, through an expression, a loop and an assignment; each RUNS times
# (default 3). Prints one line per run: "WHAT lauf N: S s, P MB Spitze, Ausgang E".
#   bench/script-recursion.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-3}
program="$build/tests/vkscript"
[ -x "$program" ] || { echo "$program fehlt: erst bauen" >&2; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cat > "$folder/endlos.vks" <<'SCRIPT'
int calls;
int down(int n) { calls++; return down(n + 1); }
void main() { down(0); }
SCRIPT
cat > "$folder/tief.vks" <<'SCRIPT'
int viaExpression(int n) { if (n == 0) return 0; else return viaExpression(n - 1) + 1; }
int viaLoop(int n) { int r; r = 0; while (n > 0) { r = viaLoop(n - 1) + 1; n = 0; } return r; }
int viaAssignment(int n) { int r; if (n > 0) { r += viaAssignment(n - 1); r++; } return r; }
void main() {
  messageBox(inttostr(viaExpression(100000)) + " " + inttostr(viaLoop(100000)) + " " +
             inttostr(viaAssignment(100000)));
}
SCRIPT
for what in endlos tief; do
  for run in $(seq 1 "$runs"); do
    status=0
    /usr/bin/time -f "%e %M" -o "$folder/zeit" "$program" "$folder/$what.vks" > "$folder/ausgabe" || status=$?
    read -r seconds kilobytes < <(tail -n 1 "$folder/zeit")
    echo "$what lauf $run: $seconds s, $((kilobytes / 1024)) MB Spitze, Ausgang $status: $(tail -c 120 "$folder/ausgabe" | tr '\n' ' ')"
  done
done
