#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) in build-fuzz and runs each one for
# SECONDS on a copy of its seed corpus in a scratch folder. Any finding (crash, sanitizer
# report, leak, timeout, out of memory) fails the script; the input that caused it is kept
# under build-fuzz/hallazgos/TARGET/. Prints the number of executions of each target.
#
#   scripts/fuzz.sh SECONDS [TARGET...]      targets: fuzz_proyecto fuzz_numeros fuzz_formato fuzz_codificacion fuzz_importar
#                                            fuzz_csv_cuenca
#
# FLUXEN_JOBS sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ || $1 -lt 1 ]]; then
    echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
    exit 2
fi
segundos=$1
shift
todos=(fuzz_proyecto fuzz_numeros fuzz_formato fuzz_codificacion fuzz_importar fuzz_csv_cuenca)
objetivos=("${@:-${todos[@]}}")
for o in "${objetivos[@]}"; do
    if [[ ! -d fuzz/corpus/$o ]]; then
        echo "fuzz.sh: unknown target $o (known: ${todos[*]})" >&2
        exit 2
    fi
done

compilacion=build-fuzz
CXX=clang++ cmake -S . -B "$compilacion" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUXEN_BUILD_FUZZ=ON -DFLUXEN_BUILD_GUI=OFF \
    -DFLUXEN_BUILD_TESTS=OFF -DFLUXEN_BUILD_BENCH=OFF -DFLUXEN_WERROR=ON >/dev/null
cmake --build "$compilacion" -j"${FLUXEN_JOBS:-$(nproc)}" --target "${objetivos[@]}"

# Scratch space in memory when there is some: the project target writes files for every input.
base=/tmp
[[ -d /dev/shm && -w /dev/shm ]] && base=/dev/shm
trabajo=$(mktemp -d "$base/fluxen-fuzz.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT

# Room for a project of a couple of hundred periods; the 500-period limit itself is left to
# the tests, since every input that long spends most of a second rebuilding the list. A
# schedule CSV of short rows reaches past 500 rows.
declare -A longitud=([fuzz_proyecto]=8192 [fuzz_numeros]=256 [fuzz_formato]=128 [fuzz_codificacion]=256
    [fuzz_importar]=16384 [fuzz_csv_cuenca]=16384)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
fallos=0
for o in "${objetivos[@]}"; do
    mkdir -p "$trabajo/$o/corpus" "$trabajo/$o/tmp" "$compilacion/hallazgos/$o"
    cp fuzz/corpus/"$o"/* "$trabajo/$o/corpus/"
    registro="$trabajo/$o/registro.txt"
    estado=0
    TMPDIR="$trabajo/$o/tmp" "$compilacion/fuzz/$o" "$trabajo/$o/corpus" \
        -max_total_time="$segundos" -max_len="${longitud[$o]}" -timeout=60 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$compilacion/hallazgos/$o/" \
        >"$registro" 2>&1 || estado=$?
    ejecuciones=$(grep -Eo '^Done [0-9]+ runs' "$registro" | tail -n1 | grep -Eo '[0-9]+' || true)
    if [[ $estado -ne 0 || -z $ejecuciones ]]; then
        echo "$o: FINDING (exit status $estado); the last lines of its log:"
        tail -n 40 "$registro"
        ls -1 "$compilacion/hallazgos/$o/" 2>/dev/null | sed "s|^|  kept: $compilacion/hallazgos/$o/|"
        fallos=1
    else
        echo "$o: $ejecuciones executions in $segundos s"
    fi
done
exit $fallos
