#!/usr/bin/env bash
# Runs the suite the hard way, as a busy office machine and the calendar would:
#  1. crowded: every test program in six copies at once, all six on one core (programs spread
#     over the cores this script may use), so that a test leaning on the machine's speed fails;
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
mapfile -t PROGRAMS < <(find build/tests -maxdepth 2 -type f -name 'test_*' -perm -u+x | sort)
LOGS="$(mktemp -d)"
passed=0
failed=0

# One core's share of the programs, one program at a time, each in $COPIES copies on that core.
crowd_core() {
    local core="$1"; shift
    local prog name k rc bad
    for prog in "$@"; do
        name="$(basename "$prog")"
        local pids=()
        for ((k = 1; k <= COPIES; k++)); do
            taskset -c "$core" "$prog" --gtest_brief=1 >"$LOGS/$name.$k.log" 2>&1 &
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

echo "Crowded pass: ${#PROGRAMS[@]} test programs, $COPIES copies of each at once on one core, over ${#CORES[@]} cores."
start=$SECONDS
workers=()
for i in "${!CORES[@]}"; do
    share=()
    for j in "${!PROGRAMS[@]}"; do
        if [ $((j % ${#CORES[@]})) -eq "$i" ]; then share+=("${PROGRAMS[$j]}"); fi
    done
    if [ ${#share[@]} -gt 0 ]; then
        crowd_core "${CORES[$i]}" "${share[@]}" &
        workers+=($!)
    fi
done
for w in "${workers[@]}"; do wait "$w" || true; done
for prog in "${PROGRAMS[@]}"; do
    if [ "$(cat "$LOGS/$(basename "$prog").bad" 2>/dev/null || echo 1)" = 0 ]; then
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
    if faketime "$d" ctest --test-dir build --output-on-failure -j "${#CORES[@]}"; then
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
