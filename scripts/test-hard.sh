#!/usr/bin/env bash
# Runs the suite the hard way, as a busy office machine and the calendar would:
#  1. crowded: every test program in six copies at once, all six on one core (the programs, and
#     the shards CTest runs a long one in, shared among the cores this script may use), so that a
#     test leaning on the machine's speed fails;
#  2. the whole suite with the clock moved by faketime to the days that catch a test reading
#     today's date: New Year just after midnight, mid-January, 29 February, New Year's Eve.
# Builds first (only what changed). Exits non-zero when any run failed; the last line counts them.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen

COPIES="${ZELMOR_COPIES:-6}"
DATES=("2027-01-01 00:00:05" "2027-01-15 10:00:00" "2028-02-29 12:00:00" "2026-12-31 23:59:00")
mapfile -t CORES < <(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)), sep="\n")')
# The runs: every CTest entry that runs a test program, with the environment CTest gives it, so a
# long program that CTest runs in shards is crowded shard by shard and the cores share it. The
# longest go first (CTest's own timings of the last run, else the entry's COST), and each core
# takes the next run as soon as it is free, so no core idles while another has a queue.
mapfile -t RUNS < <(ctest --test-dir build --show-only=json-v1 | python3 -c '
import json, os, sys
cost = {}
try:
    with open("build/Testing/Temporary/CTestCostData.txt") as f:
        for line in f:
            w = line.split()
            if w == ["---"]:
                break
            if len(w) == 3:
                cost[w[0]] = float(w[2])
except OSError:
    pass
runs = []
for t in json.load(sys.stdin)["tests"]:
    cmd = t.get("command") or []
    if not cmd or not os.path.basename(cmd[0]).startswith("test_"):
        continue
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    runs.append((-cost.get(t["name"], props.get("COST", 0)), t["name"], props.get("ENVIRONMENT", []), cmd))
for _, name, env, cmd in sorted(runs):
    print("\t".join([name, *env, "--", *cmd]))
')
if [ ${#RUNS[@]} -eq 0 ]; then
    echo "hard: CTest lists no test program in build/"
    exit 1
fi
LOGS="$(mktemp -d)"
echo 0 >"$LOGS/next"
passed=0
failed=0

# The index of the next run nobody has taken yet.
next_run() {
    (
        flock 9
        local n
        n="$(cat "$LOGS/next")"
        echo $((n + 1)) >"$LOGS/next"
        echo "$n"
    ) 9>"$LOGS/next.lock"
}

# One core's worker: one run at a time, each in $COPIES copies on that core, until none is left.
crowd_core() {
    local core="$1"
    local i name k rc bad
    while i="$(next_run)" && [ "$i" -lt "${#RUNS[@]}" ]; do
        local fields env=() cmd=() seen=0
        IFS=$'\t' read -r -a fields <<<"${RUNS[$i]}"
        name="${fields[0]}"
        for f in "${fields[@]:1}"; do
            if [ "$seen" = 0 ] && [ "$f" = "--" ]; then seen=1
            elif [ "$seen" = 0 ]; then env+=("$f")
            else cmd+=("$f"); fi
        done
        local pids=()
        for ((k = 1; k <= COPIES; k++)); do
            env "${env[@]}" taskset -c "$core" "${cmd[@]}" --gtest_brief=1 >"$LOGS/$name.$k.log" 2>&1 &
            pids+=($!)
        done
        bad=0
        for k in "${!pids[@]}"; do
            rc=0
            wait "${pids[$k]}" || rc=$?
            if [ "$rc" -ne 0 ]; then
                bad=$((bad + 1))
                echo "--- $name, copy $((k + 1)) of $COPIES on core $core, exit $rc:"
                grep -E '^\[  FAILED  \]|Failure|error|Expected|Which is|Value of' "$LOGS/$name.$((k + 1)).log" | head -40 || true
                tail -n 5 "$LOGS/$name.$((k + 1)).log"
            fi
        done
        echo "crowded $name: $((COPIES - bad)) of $COPIES copies passed on core $core"
        echo "$bad" >"$LOGS/$name.bad"
    done
}

echo "Crowded pass: ${#RUNS[@]} test runs, $COPIES copies of each at once on one core, over ${#CORES[@]} cores."
start=$SECONDS
workers=()
for core in "${CORES[@]}"; do
    crowd_core "$core" &
    workers+=($!)
done
for w in "${workers[@]}"; do wait "$w" || true; done
for run in "${RUNS[@]}"; do
    if [ "$(cat "$LOGS/${run%%$'\t'*}.bad" 2>/dev/null || echo 1)" = 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done
echo "Crowded pass took $((SECONDS - start)) s."

# Qt's timers read the monotonic clock: only the date and time of day move.
export FAKETIME_DONT_FAKE_MONOTONIC=1
for d in "${DATES[@]}"; do
    echo "Suite with the clock at $d:"
    start=$SECONDS
    # Two at a time per core, as the test command runs them (the real-X scenes mostly wait).
    if faketime "$d" ctest --test-dir build --output-on-failure -j "$((2 * ${#CORES[@]}))"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "--- the suite failed with the clock at $d"
    fi
    echo "Clock at $d: $((SECONDS - start)) s."
done

rm -rf "$LOGS"
echo "hard: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
