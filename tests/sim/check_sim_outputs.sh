#!/usr/bin/env bash
# Compares what varnholt-sim prints with the hashes in the fixture: each match of one run of
# 50 seeds (its line as 'varnholt-sim --seed N --matches 1' prints it), one match run on its
# own, and the balance table of three seeds.
#   check_sim_outputs.sh path/to/varnholt-sim path/to/sim_output_hashes.txt
set -euo pipefail
sim="$1"
fixture="$2"
failed=0

expect() {  # name, actual hash
    local want
    want="$(awk -v name="$1" '$1 " " $2 == name { print $3 } $1 == name && NF == 2 { print $2 }' "$fixture")"
    if [ -z "$want" ]; then
        echo "no hash for '$1' in $fixture"
        failed=1
    elif [ "$want" != "$2" ]; then
        echo "$1: output changed (sha256 $2, expected $want)"
        failed=1
    fi
}

# One run of all fifty seeds; line K is match 1 of seed K once its number is set back to 1.
k=0
while IFS= read -r line; do
    k=$((k + 1))
    expect "match $k" "$(printf '%s\n' "$line" | sed 's/^{"match":[0-9]*,/{"match":1,/' | sha256sum | cut -d' ' -f1)"
done < <("$sim" --seed 1 --matches 50)
[ "$k" -eq 50 ] || { echo "expected 50 matches, got $k"; failed=1; }

expect "match 17" "$("$sim" --seed 17 --matches 1 | sha256sum | cut -d' ' -f1)"
expect "duels" "$("$sim" --duels --seeds 3 | sha256sum | cut -d' ' -f1)"

[ "$failed" -eq 0 ] && echo "varnholt-sim: all 52 outputs as recorded"
exit "$failed"
