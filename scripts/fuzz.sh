#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 and runs them; any finding (crash, sanitizer
# report, timeout, memory blow-up) fails the command.
#
#   scripts/fuzz.sh                      every target for FUZZ_SECONDS (20), side by side
#   scripts/fuzz.sh --campaign SECONDS [--runs N] [--jobs J] [TARGET...]
#                                        a campaign of the targets named (default all), J at a
#                                        time (default 1, one core each), for at most SECONDS
#                                        now; with --runs, each stops once its campaigns have
#                                        run N inputs in all. Every CHUNK seconds (FUZZ_CHUNK,
#                                        600) the new inputs are merged, minimised, into
#                                        fuzz/corpus/TARGET, and fuzz/campaigns.tsv gains the
#                                        runs and time and takes the coverage and corpus size,
#                                        so a campaign goes on from there next time. Ctrl+C, or
#                                        SIGINT or SIGTERM to this script, ends the chunks that
#                                        run and keeps what they did.
#   scripts/fuzz.sh --table              the campaigns so far as the README's table
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(sf2_instruments nsp_layers sarvik_text sarvik_fixed_point wine_registry file_type
             waveset_file bank_view recovery_copy pasted_steps)
tally=fuzz/campaigns.tsv
seconds=${FUZZ_SECONDS:-20}
chunk=${FUZZ_CHUNK:-600}
campaign=0
goal=0
jobs=0
targets=()

usage() {
  echo "usage: scripts/fuzz.sh [--campaign SECONDS [--runs N] [--jobs J] [TARGET...] | --table]" >&2
  exit 2
}

# The tally's line of a target: runs, seconds, coverage, corpus inputs, corpus bytes,
# findings fixed (kept by hand), and the executions a second of its last chunk.
tally_line() {
  local line=
  [[ -f $tally ]] && line=$(awk -F'\t' -v t="$1" '$1 == t' "$tally")
  echo "${line:-$1$(printf '\t0%.0s' 1 2 3 4 5 6 7)}"
}

print_table() {
  echo "| Target | Runs | Time | Executions a second: in all, last chunk | Coverage | Corpus | Findings fixed |"
  echo "|---|---:|---:|---:|---:|---:|---:|"
  for target in "${all_targets[@]}"; do
    tally_line "$target" | awk -F'\t' '
      function grouped(n,  s) {
        s = sprintf("%d", n)
        while (s ~ /[0-9][0-9][0-9][0-9]/) sub(/[0-9][0-9][0-9]($|,)/, ",&", s)
        return s
      }
      {
        rate = $3 > 0 ? int($2 / $3) : 0
        printf "| `%s` | %s | %d h %02d min | %s, %s | %d | %d inputs, %d KiB | %d |\n", $1,
               grouped($2), int($3 / 3600), int($3 % 3600 / 60), grouped(rate), grouped($8),
               $4, $5, int($6 / 1024), $7
      }'
  done
}

while [[ $# -gt 0 ]]; do
  case $1 in
    --campaign) [[ $# -ge 2 ]] || usage; campaign=1; seconds=$2; shift 2 ;;
    --runs) [[ $# -ge 2 ]] || usage; goal=$2; shift 2 ;;
    --jobs) [[ $# -ge 2 ]] || usage; jobs=$2; shift 2 ;;
    --table) print_table; exit 0 ;;
    -*) usage ;;
    *) targets+=("$1"); shift ;;
  esac
done
[[ ${#targets[@]} -gt 0 ]] || targets=("${all_targets[@]}")
[[ $seconds =~ ^[0-9]+$ && $goal =~ ^[0-9]+$ && $jobs =~ ^[0-9]+$ && $chunk =~ ^[1-9][0-9]*$ ]] || usage
if [[ $campaign == 0 && ($goal != 0 || $jobs != 0) ]]; then usage; fi
if [[ $jobs == 0 ]]; then
  if [[ $campaign == 1 ]]; then jobs=1; else jobs=${#targets[@]}; fi
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DQUILLKIT_FUZZ=ON -DQUILLKIT_UI=OFF -DQUILLKIT_TESTS=OFF -DQUILLKIT_BENCHMARKS=OFF
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/%/_fuzzer}"

# Targets that write files do so in memory where the machine has a RAM disk.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi

# One run of a target for $2 seconds and at most $3 inputs (0: no limit). New inputs go
# to build-fuzz; the seeds stay as committed until a campaign merges. A stop asked for
# while the fuzzer was starting reaches it too.
run() {
  local target=$1 time=$2 runs=$3 work=build-fuzz/runs/$1 pid
  rm -rf "$work" && mkdir -p "$work/corpus"
  ((runs > 0)) || runs=-1
  build-fuzz/bin/${target}_fuzzer -max_total_time="$time" -runs="$runs" -timeout=5 \
      -rss_limit_mb=2048 -print_final_stats=1 -interrupt_exitcode="$interrupted" \
      -artifact_prefix="$work/" "$work/corpus" "fuzz/corpus/$target" >"$work/log" 2>&1 &
  pid=$!
  if [[ -e $stop ]]; then kill -INT "$pid" || true; fi
  wait "$pid"
}
# What libFuzzer ends with when told to stop; it prints its figures first.
interrupted=72

# The last run's figures, from the statistics libFuzzer prints as it ends.
fuzz_stat() {
  sed -n "s/^stat::$2: *//p" "build-fuzz/runs/$1/log" | tail -1
}

# The coverage the last run reached; nothing when it stopped before its first figures.
last_coverage() {
  grep -o 'cov: [0-9]*' "build-fuzz/runs/$1/log" | tail -1 | grep -o '[0-9]*' || true
}

report() {
  local target=$1
  echo "fuzz $target: clean, $(fuzz_stat "$target" number_of_executed_units) runs," \
       "exec/s: $(fuzz_stat "$target" average_exec_per_sec), cov: $(last_coverage "$target")"
}

finding() {
  echo "fuzz $1: FINDING (inputs in build-fuzz/runs/$1/)" >&2
  tail -n 40 "build-fuzz/runs/$1/log" >&2
}

# Merges the corpus of the last run, minimised, into the committed one, which is replaced
# whole only once the merge is done. Inputs named by hand rather than by their hash are
# the findings of earlier campaigns: they stay as they are, whatever they cover. The
# merge runs in a session of its own, out of reach of Ctrl+C; if it fails all the same,
# the corpus stays as it was and the campaign of the target ends, keeping the new inputs.
merge() {
  local target=$1 work=build-fuzz/runs/$1
  rm -rf "$work/merged" && mkdir -p "$work/merged"
  if ! setsid -w build-fuzz/bin/${target}_fuzzer -merge=1 -timeout=5 -rss_limit_mb=2048 \
      "$work/merged" "fuzz/corpus/$target" "$work/corpus" >"$work/merge.log" 2>&1; then
    echo "fuzz $target: merge failed, the corpus stays as it was (new inputs in $work/corpus)" >&2
    return 1
  fi
  find "fuzz/corpus/$target" -type f -regextype posix-extended ! -regex '.*/[0-9a-f]{40}' \
      -exec cp -p {} "$work/merged/" \;
  mv "fuzz/corpus/$target" "$work/old"
  mv "$work/merged" "fuzz/corpus/$target"
  rm -rf "$work/old"
}

# Adds a run of $2 seconds to the target's line in the tally, under a lock, as several
# campaigns may end a chunk at once.
record() {
  local target=$1 time=$2 runs cov files bytes
  runs=$(fuzz_stat "$target" number_of_executed_units)
  # A chunk stopped before its first figures keeps the coverage known so far.
  cov=$(last_coverage "$target")
  files=$(find "fuzz/corpus/$target" -type f | wc -l)
  bytes=$(find "fuzz/corpus/$target" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  (
    flock 9
    {
      if [[ -f $tally ]]; then awk -F'\t' -v t="$target" '$1 != t && !/^#/' "$tally"; fi
      tally_line "$target" | awk -F'\t' -v OFS='\t' -v r="${runs:-0}" -v s="$time" -v c="$cov" \
          -v f="$files" -v b="$bytes" \
          '{ print $1, $2 + r, $3 + s, (c == "" ? $4 : c), f, b, $7, (s > 0 ? int(r / s) : $8) }'
    } | sort -t $'\t' -k1,1 >"$tally.lines"
    { echo -e "# target\truns\tseconds\tcoverage\tcorpus inputs\tcorpus bytes\tfindings fixed\tlast exec/s"
      cat "$tally.lines"; } >"$tally.new"
    rm -f "$tally.lines"
    mv "$tally.new" "$tally"
  ) 9>"build-fuzz/campaigns.lock"
}

# A campaign of one target: chunks until the time of this sitting or the goal runs out,
# or until told to stop. The fuzzer alone takes the signal, so the chunk ends in order.
campaign_of() {
  local target=$1 deadline=$(($(date +%s) + seconds)) done_runs left time start code
  trap '' INT TERM
  while true; do
    done_runs=$(tally_line "$target" | cut -f2)
    if [[ -e $stop ]]; then
      echo "fuzz $target: $done_runs runs in all, stopped"
      return 0
    fi
    left=0
    if [[ $goal != 0 ]]; then
      left=$((goal - done_runs))
      if ((left <= 0)); then
        echo "fuzz $target: $done_runs runs in all, goal reached"
        return 0
      fi
    fi
    time=$((deadline - $(date +%s)))
    ((time > chunk)) && time=$chunk
    if ((time < 10)); then
      if [[ $goal != 0 ]]; then
        echo "fuzz $target: $done_runs runs in all, goal not reached yet"
      else
        echo "fuzz $target: $done_runs runs in all"
      fi
      return 0
    fi
    start=$(date +%s)
    code=0
    run "$target" "$time" "$left" || code=$?
    if ((code != 0 && code != interrupted)); then
      finding "$target"
      return 1
    fi
    time=$(($(date +%s) - start))
    report "$target"
    if ! merge "$target"; then
      record "$target" "$time"
      return 1
    fi
    record "$target" "$time"
  done
}

failed=0
running=0
children=()
# Of this run alone: a campaign in another checkout, or started later, goes on.
mkdir -p build-fuzz/runs
stop=build-fuzz/runs/stop-$$
rm -f "$stop"
# Told to stop: no new chunk starts, and the fuzzers that run end theirs (not a merge).
stopping() {
  touch "$stop"
  local child
  for child in "${children[@]}"; do pkill -INT -P "$child" -f -- '-max_total_time=' || true; done
}
trap stopping INT TERM
# Waits for whichever running target ends first (a signal ends the wait, not a target).
reap() {
  local code=0
  wait -n || code=$?
  if ((code > 128)) && [[ -e $stop ]]; then return 0; fi
  ((code == 0)) || failed=1
  running=$((running - 1))
}
for target in "${targets[@]}"; do
  while ((running >= jobs)); do reap; done
  [[ -e $stop ]] && break
  if [[ $campaign == 1 ]]; then
    campaign_of "$target" &
  else
    (
      trap '' INT TERM
      code=0
      run "$target" "$seconds" 0 || code=$?
      if ((code == 0)); then report "$target"; exit 0; fi
      if ((code == interrupted)); then echo "fuzz $target: stopped" >&2; else finding "$target"; fi
      exit 1
    ) &
  fi
  children+=($!)
  running=$((running + 1))
done
while ((running > 0)); do reap; done
rm -f "$stop"
if [[ $campaign == 1 ]]; then print_table; fi
exit "$failed"
