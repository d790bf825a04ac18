#!/usr/bin/env bash
# Plays the same computer games with a vkautoplay binary and keeps what each printed, so two builds
# can be compared line by line (a change that keeps behaviour gives the same files):
#   scripts/compare-autoplay.sh VKAUTOPLAY OUTDIR [SEEDS]
#   diff -r OUTDIR_BEFORE OUTDIR_AFTER
# Every game runs in a fresh home: seeds 1..SEEDS (default 40), 1-4 players, once with the
# default settings and once with changed rules and times written into the settings store first.
set -euo pipefail
bin=$(realpath "$1")
out=$2
seeds=${3:-40}
mkdir -p "$out"

play() { # seed players variant
    local home
    home=$(mktemp -d)
    if [ "$3" = changed ]; then
        mkdir -p "$home/.config/wirbelrund"
        cat >"$home/.config/wirbelrund/current-user.reg" <<'REG'
; Settings store: [key], then "name"="text" or "name"=hex:bytes

[Software\Vako-Software\Lunara Kreis\Daten]
"abdecken"="Ja"
"BonusBonus"="5000"
"markGehabte"="Nein"
"RegelnBonus"="GeldRunden"
"RundenBonus"="700"
"SloMo"="Nein"
"TimBedenk"="3"
"TimEingabe"="4"
"TimLoesen"="5"
"VokalKosten"="500"
"WerteInDerDrittenRunde"="3"
"WerteInDerZweitenRunde"="2"
REG
    fi
    local status=0
    HOME=$home QT_QPA_PLATFORM=offscreen "$bin" --seed "$1" --spieler "$2" \
        >"$out/$3-p$2-s$1.txt" 2>"$out/$3-p$2-s$1.err" || status=$?
    echo "exit $status" >>"$out/$3-p$2-s$1.txt"
    rm -rf "$home"
}
export -f play
export bin out

for variant in default changed; do
    for players in 1 2 3 4; do
        for seed in $(seq 1 "$seeds"); do
            echo "$seed $players $variant"
        done
    done
done | xargs -P "$(nproc)" -n 3 bash -c 'play "$@"' _
echo "$(ls "$out"/*.txt | wc -l) games in $out"
