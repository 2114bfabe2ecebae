#!/usr/bin/env bash
# Long fuzzing runs that add up across sessions.
#
#   tools/fuzz_long.sh <fuzz build dir> <work dir> [target ...]
#
# Runs every target listed in <fuzz build dir>/fuzzers.txt (or only the named ones) in chunks of
# CHUNK executions until each has GOAL executions in all, taking turns so that every target moves
# on. Each target keeps its growing corpus, its tally of executions and its findings under <work
# dir>, so a run stopped half-way goes on from there the next time. Every LONG_EVERY-th chunk
# (default 2; 0 = never, once a target has had its long runs) allows long inputs (-max_len=65536). A chunk that ends in a finding stops that target; the log is named in
# <work dir>/campaign.log. `tools/fuzz_long.sh ... --report` prints the tallies and coverage.
set -uo pipefail

build=${1:?fuzz build dir}
work=${2:?work dir}
shift 2
GOAL=${GOAL:-10000000}
CHUNK=${CHUNK:-1000000}
LONG_EVERY=${LONG_EVERY:-2}
mkdir -p "$work"/{corpus,logs,findings}

# A smaller quarantine, shorter allocation stacks and no fill of fresh blocks triple the rate of
# allocation-heavy targets. Every kind of error is still checked; a use after free is caught only
# while the freed block is in the smaller quarantine, and reports show shorter stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=8:malloc_context_size=4:max_malloc_fill_size=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

declare -A exe_of corpus_of
while read -r exe seeds; do
    name=$(basename "$exe")
    exe_of[$name]=$exe
    corpus_of[$name]=$seeds
done <"$build/fuzzers.txt"

report=no
targets=()
for arg in "$@"; do
    if [[ $arg == --report ]]; then report=yes; else targets+=("$arg"); fi
done
((${#targets[@]})) || targets=("${!exe_of[@]}")

tally_of() { cat "$work/tally_$1" 2>/dev/null || echo 0; }

if [[ $report == yes ]]; then
    printf '%-24s %12s %6s\n' target executions cov
    for t in "${targets[@]}"; do
        last=$(ls -t "$work/logs/$t".*.log 2>/dev/null | head -n 1)
        cov=$([[ -n $last ]] && grep -oP 'cov: \K[0-9]+' "$last" | tail -n 1)
        printf '%-24s %12s %6s\n' "$t" "$(tally_of "$t")" "${cov:--}"
    done
    exit 0
fi

while :; do
    busy=no
    for t in "${targets[@]}"; do
        [[ -n ${exe_of[$t]:-} ]] || { echo "no such fuzz target: $t" >&2; exit 2; }
        done_so_far=$(tally_of "$t")
        ((done_so_far < GOAL)) || continue
        [[ -e $work/stopped_$t ]] && continue
        busy=yes
        corpus=$work/corpus/$t
        if [[ ! -d $corpus ]]; then
            mkdir -p "$corpus"
            cp -r "${corpus_of[$t]}"/. "$corpus"/ 2>/dev/null || true
        fi
        chunk=$(ls "$work/logs" | grep -c "^$t\.")
        args=(-runs="$CHUNK" -print_final_stats=1 -artifact_prefix="$work/findings/$t-"
              -rss_limit_mb=2560)
        # Without an explicit length libFuzzer takes the longest input of the corpus, which the
        # long chunks have grown to 64 KiB; the other chunks keep to its usual 4096 bytes.
        if ((LONG_EVERY > 0 && chunk % LONG_EVERY == LONG_EVERY - 1)); then
            args+=(-max_len=65536)
        else
            args+=(-max_len=4096)
        fi
        log=$work/logs/$t.$chunk.log
        nice -n "${NICE:-0}" "${exe_of[$t]}" "${args[@]}" "$corpus" >"$log" 2>&1
        status=$?
        ran=$(grep -oP 'number_of_executed_units: \K[0-9]+' "$log" | tail -n 1)
        echo $((done_so_far + ${ran:-0})) >"$work/tally_$t"
        cov=$(grep -oP 'cov: \K[0-9]+' "$log" | tail -n 1)
        echo "$(date +%T) $t chunk $chunk status $status executions ${ran:-0}" \
            "total $(tally_of "$t") cov ${cov:--}" >>"$work/campaign.log"
        if ((status != 0)); then
            echo "$t stopped: finding or failure, see $log" >>"$work/campaign.log"
            touch "$work/stopped_$t"
        fi
    done
    [[ $busy == yes ]] || break
done
