#!/bin/sh
# A WT1800 recorded end to end, as a user checks it: the simulated meter on an
# ephemeral port, a program folder with the instrument libraries, the
# condition and its instrument file, ZmoMeasure measuring by itself for a few
# seconds until SIGTERM ends it, then every record compared with the
# simulator's log.
# Usage: tests/sim/wt/run_end_to_end.sh <build folder>
# Exit status: 0 passed, 1 failed, 77 the build is not an instrument build.
set -eu

build=$(cd "${1:?usage: run_end_to_end.sh <build folder>}" && pwd)
seconds=${ZMO_END_TO_END_SECONDS:-4}

if ! grep -q '^ZMO_SIMULATED_ACQUISITION:BOOL=OFF$' "$build/CMakeCache.txt"; then
    echo "run_end_to_end.sh: $build is a simulated build; configure it with -DZMO_SIMULATED_ACQUISITION=OFF"
    exit 77
fi
for program in bin/ZmoMeasure tests/WtSim tests/WtRecordCheck; do
    if [ ! -x "$build/$program" ]; then
        echo "run_end_to_end.sh: $build/$program is missing; build ZmoMeasure, WtSim and WtRecordCheck first"
        exit 1
    fi
done

work=$(mktemp -d)
simulator=
measure=
finish() {
    [ -n "$measure" ] && kill "$measure" 2>/dev/null || true
    [ -n "$simulator" ] && kill "$simulator" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT INT TERM

folder="$work/program"
mkdir -p "$folder" "$work/home" "$work/config" "$work/run"
chmod 700 "$work/run"
for library in libtmctl.so libYKMUSB.so libDAQMX.so libDAQMXInitComm.so; do
    ln -s "$build/bin/$library" "$folder/$library"
done

# The meter: a WT1800 of three elements with the harmonics option, its last
# item reported over range.
items=18
"$build/tests/WtSim" 0 WT1803-21 G5 "$work/simulator.log" "$items" > "$work/simulator.out" &
simulator=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/^WtSim: 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/simulator.out")
    [ -n "$port" ] && break
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "run_end_to_end.sh: the simulator did not start"
    exit 1
fi
echo "simulator on 127.0.0.1:$port"

export ZMO_PROGRAM_FOLDER="$folder" HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
export ZMO_TMCTL_PORT="$port" QT_QPA_PLATFORM=offscreen
"$build/tests/WtRecordCheck" condition "$folder" 127.0.0.1

"$build/bin/ZmoMeasure" > "$work/measure.out" 2>&1 &
measure=$!
sleep "$seconds"
kill -TERM "$measure"
wait "$measure" || { echo "run_end_to_end.sh: ZmoMeasure ended with status $?"; cat "$work/measure.out"; exit 1; }
measure=

iconv -f CP932 -t UTF-8 "$folder/Log.txt" | tail -n 3
set -- "$HOME"/ZMDATA/*.SBD
if [ ! -f "$1" ]; then
    echo "run_end_to_end.sh: no data file in $HOME/ZMDATA"
    iconv -f CP932 -t UTF-8 "$folder/Log.txt"
    exit 1
fi
"$build/tests/WtRecordCheck" compare "$1" "$work/simulator.log"
