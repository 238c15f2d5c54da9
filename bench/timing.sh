# What the timing benchmarks share; each sources it: . "$here/timing.sh"

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The wall-clock time in microseconds.
now_us() { echo $(( ${EPOCHREALTIME/./} )); }
