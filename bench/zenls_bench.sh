#!/usr/bin/env bash
# Language-server benchmark: zenls driven over a pipe on the largest program the tables
# allow, as an editor drives it. Times each didChange to the publishDiagnostics it brings
# (until the last byte of it is in; the client's own JSON work is left out), for a small
# edit (a character typed in the middle of the program, then removed) and for the whole
# text sent again, against the round trip of a request that checks nothing
# (documentSymbol on an empty document); the three are measured in turns in the same
# run. Then opens ten such documents and reads the server's peak memory (VmHWM).
# Goals: under 5 ms at the 99th percentile for the small edit, under 16 MiB with ten
# documents open. Needs python3 for the client.
#
# Usage: bench/zenls_bench.sh [path/to/zenls] [turns]
#   default zenls: build/zenls/zenls (cmake --preset programs && cmake --build --preset programs)
#   default turns: 300 (each turn: the edit, its removal, one whole text, one round trip)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
zenls="$(realpath "${1:-$root/build/zenls/zenls}")"
turns="${2:-300}"
[ -x "$zenls" ] || { echo "zenls not found at $zenls; build it first or pass its path" >&2; exit 1; }
command -v python3 > /dev/null || { echo "python3 is needed for the client" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/make_largest.sh" > "$work/big.zas"

python3 - "$zenls" "$work/big.zas" "$turns" <<'PYTHON'
import json, subprocess, sys, time

zenls, source, turns = sys.argv[1], open(sys.argv[2]).read(), int(sys.argv[3])
server = subprocess.Popen([zenls], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

def framed(body):
    return b"Content-Length: %d\r\n\r\n" % len(body) + body

def send(message):
    server.stdin.write(framed(json.dumps(message).encode()))
    server.stdin.flush()

def receive_bytes():
    length = 0
    while True:
        line = server.stdout.readline()
        if line in (b"\r\n", b"\n"):
            break
        name, _, value = line.decode().partition(":")
        if name.lower() == "content-length":
            length = int(value)
    return server.stdout.read(length)

def wait_for(wanted):
    while True:
        message = json.loads(receive_bytes())
        if wanted(message):
            return message

def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]

# Milliseconds from writing `body` to the last byte of the next message, and that message.
def timed(body):
    start = time.perf_counter()
    server.stdin.write(framed(body))
    server.stdin.flush()
    answer = receive_bytes()
    elapsed = (time.perf_counter() - start) * 1000
    return elapsed, json.loads(answer)

send({"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}})
wait_for(lambda m: m.get("id") == 0)
send({"jsonrpc": "2.0", "method": "initialized", "params": {}})
big, empty = "file:///bench/big.zas", "file:///bench/empty.zas"
for uri, text in ((big, source), (empty, "")):
    send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
          "params": {"textDocument": {"uri": uri, "languageId": "zentar", "version": 1, "text": text}}})
    wait_for(lambda m: m.get("method") == "textDocument/publishDiagnostics")

# Each message is encoded once, its version filled in per turn, so that the client's own
# JSON work stays out of the times. The typed character goes in the middle of the middle
# line (ASCII, so characters are UTF-16 units).
lines = source.split("\n")
middle = len(lines) // 2
column = len(lines[middle]) // 2
def at(character):
    return {"line": middle, "character": character}
def change(changes):
    body = json.dumps({"jsonrpc": "2.0", "method": "textDocument/didChange",
                       "params": {"textDocument": {"uri": big, "version": 123456789},
                                  "contentChanges": changes}}).encode()
    head, tail = body.split(b"123456789")
    return lambda version: head + str(version).encode() + tail
typed = change([{"range": {"start": at(column), "end": at(column)}, "text": "x"}])
removed = change([{"range": {"start": at(column), "end": at(column + 1)}, "text": ""}])
whole = change([{"text": source}])
symbols = lambda turn: json.dumps({"jsonrpc": "2.0", "id": turn, "method": "textDocument/documentSymbol",
                                   "params": {"textDocument": {"uri": empty}}}).encode()

edits, wholes, baseline, findings, version = [], [], [], 0, 1
for turn in range(turns):
    for message, times in ((typed, edits), (removed, edits), (whole, wholes)):
        version += 1
        elapsed, published = timed(message(version))
        assert published.get("method") == "textDocument/publishDiagnostics", published
        assert published["params"]["version"] == version, published["params"]["version"]
        times.append(elapsed)
        findings = len(published["params"]["diagnostics"])
    elapsed, answer = timed(symbols(turn + 1))
    assert answer.get("id") == turn + 1, answer
    baseline.append(elapsed)

for copy in range(9):
    send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
          "params": {"textDocument": {"uri": "file:///bench/copy%d.zas" % copy, "languageId": "zentar",
                                      "version": 1, "text": source}}})
    wait_for(lambda m: m.get("method") == "textDocument/publishDiagnostics")
status = open("/proc/%d/status" % server.pid).read()
peak_kib = int(next(line.split()[1] for line in status.splitlines() if line.startswith("VmHWM:")))
send({"jsonrpc": "2.0", "id": "end", "method": "shutdown"})
wait_for(lambda m: m.get("id") == "end")
send({"jsonrpc": "2.0", "method": "exit"})
server.wait()

base_median = percentile(baseline, 0.5)
print("largest program: %d lines, %d bytes; %d diagnostics" % (source.count("\n"), len(source.encode()), findings))
print("round trip of a request that checks nothing: median %.3f ms over %d turns" % (base_median, turns))
for name, times, goal in (("small edit (a character typed, then removed)", edits, " (goal < 5 ms)"),
                          ("whole text", wholes, "")):
    median, p99 = percentile(times, 0.5), percentile(times, 0.99)
    print("didChange -> publishDiagnostics, %s, %d changes: median %.3f ms (%.1f times the round trip), "
          "99th percentile %.3f ms%s" % (name, len(times), median, median / base_median, p99, goal))
print("peak memory with ten such documents open: %.1f MiB (goal < 16 MiB)" % (peak_kib / 1024))
print("server exit status %d" % server.returncode)
PYTHON
