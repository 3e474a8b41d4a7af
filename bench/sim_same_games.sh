#!/usr/bin/env bash
# The simulator's games do not change when it is made faster: a reference build and this one play the
# same seeds under the configs below (every bot, items bought, the continue off or taken by a share of
# players, other number weights, the check list) and must write games.csv and summary.json byte for byte.
#
#   bench/sim_same_games.sh REFERENCE_HEXFUSE [CANDIDATE_HEXFUSE] [GAMES]
#
# REFERENCE_HEXFUSE is a hexfuse binary built before the change (with its assets beside it, as in a
# build folder); the candidate is build/release/hexfuse by default; 2000 games a config by default.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
reference=${1:?usage: bench/sim_same_games.sh REFERENCE_HEXFUSE [CANDIDATE_HEXFUSE] [GAMES]}
candidate=${2:-$root/build/release/hexfuse}
games=${3:-2000}
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
work=$(mktemp -d /tmp/hexfuse-same-games.XXXXXX)
trap 'rm -rf "$work"' EXIT

configs=(
    '{}'
    '{"enableContinue":false}'
    '{"watchContinueVideoChance":0.7,"watchGameOverVideoChance":0.3}'
    '{"numberWeights":[300,200,100,50,25,10,5,0]}'
    '{"startCoins":100000,"useItems":true,"removeCellAtFreeSlots":5}'
    '{"maxNumberFromCheckList":true,"playCount":2}'
)
failed=0
for bot in greedy random lookahead; do
    for i in "${!configs[@]}"; do
        # The look-ahead bot is some ten times slower: a tenth of the games.
        n=$games
        [[ $bot == lookahead ]] && n=$((games / 10 > 0 ? games / 10 : 1))
        echo "${configs[$i]}" >"$work/config$i.json"
        for side in reference candidate; do
            "${!side}" sim --games "$n" --seed 7 --bot "$bot" --jobs "$jobs" --config "$work/config$i.json" \
                --no-plot --out "$work/$side-$bot-$i" >/dev/null 2>"$work/$side-$bot-$i.log" || {
                echo "FAILED to run: $side $bot ${configs[$i]} (see below)"
                cat "$work/$side-$bot-$i.log"
                failed=1
            }
        done
        for file in games.csv summary.json; do
            if cmp -s "$work/reference-$bot-$i/$file" "$work/candidate-$bot-$i/$file"; then
                echo "same     $bot $n games ${configs[$i]} $file"
            else
                echo "DIFFERS  $bot $n games ${configs[$i]} $file"
                failed=1
            fi
        done
    done
done
exit $failed
