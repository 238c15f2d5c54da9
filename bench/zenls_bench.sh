#!/usr/bin/env bash
# Language-server benchmark: zenls driven over a pipe on the largest program the tables
# allow. Times each didChange of the whole text to the publishDiagnostics it brings,
# against the round trip of a request that checks nothing (documentSymbol on an empty
# document), measured in turns in the same run; then opens ten such documents and reads
# the server's peak memory (VmHWM). Goals: under 5 ms at the 99th percentile, under
# 16 MiB with ten documents open. Needs python3 for the client.
#
# Usage: bench/zenls_bench.sh [path/to/zenls] [changes]
#   default zenls:   build/zenls/zenls (cmake --preset programs && cmake --build --preset programs)
#   default changes: 300
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
zenls="$(realpath "${1:-$root/build/zenls/zenls}")"
changes="${2:-300}"
[ -x "$zenls" ] || { echo "zenls not found at $zenls; build it first or pass its path" >&2; exit 1; }
command -v python3 > /dev/null || { echo "python3 is needed for the client" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/make_largest.sh" > "$work/big.zas"

python3 - "$zenls" "$work/big.zas" "$changes" <<'PYTHON'
import json, subprocess, sys, time

zenls, source, changes = sys.argv[1], open(sys.argv[2]).read(), int(sys.argv[3])
server = subprocess.Popen([zenls], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

def send(message):
    body = json.dumps(message).encode()
    server.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    server.stdin.flush()

def receive():
    length = 0
    while True:
        line = server.stdout.readline()
        if line in (b"\r\n", b"\n"):
            break
        name, _, value = line.decode().partition(":")
        if name.lower() == "content-length":
            length = int(value)
    return json.loads(server.stdout.read(length))

def wait_for(wanted):
    while True:
        message = receive()
        if wanted(message):
            return message

def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]

send({"jsonrpc": "2.0", "id": 0, "method": "initialize", "params": {"capabilities": {}}})
wait_for(lambda m: m.get("id") == 0)
send({"jsonrpc": "2.0", "method": "initialized", "params": {}})
big, empty = "file:///bench/big.zas", "file:///bench/empty.zas"
for uri, text in ((big, source), (empty, "")):
    send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
          "params": {"textDocument": {"uri": uri, "languageId": "zentar", "version": 1, "text": text}}})
    wait_for(lambda m: m.get("method") == "textDocument/publishDiagnostics")

# The change is encoded once, so that the client's own JSON work stays out of the times.
change = json.dumps({"jsonrpc": "2.0", "method": "textDocument/didChange",
                     "params": {"textDocument": {"uri": big, "version": 123456789},
                                "contentChanges": [{"text": source}]}}).encode()
head, tail = change.split(b"123456789")
checked, baseline, findings = [], [], 0
for turn in range(changes):
    body = head + str(turn + 2).encode() + tail
    framed = b"Content-Length: %d\r\n\r\n" % len(body) + body
    start = time.perf_counter()
    server.stdin.write(framed)
    server.stdin.flush()
    published = wait_for(lambda m: m.get("method") == "textDocument/publishDiagnostics")
    checked.append((time.perf_counter() - start) * 1000)
    findings = len(published["params"]["diagnostics"])
    start = time.perf_counter()
    send({"jsonrpc": "2.0", "id": turn + 1, "method": "textDocument/documentSymbol",
          "params": {"textDocument": {"uri": empty}}})
    wait_for(lambda m: m.get("id") == turn + 1)
    baseline.append((time.perf_counter() - start) * 1000)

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

median, p99 = percentile(checked, 0.5), percentile(checked, 0.99)
base_median = percentile(baseline, 0.5)
print("largest program: %d lines, %d bytes; %d diagnostics" % (source.count("\n"), len(source.encode()), findings))
print("didChange -> publishDiagnostics over %d changes: median %.3f ms, 99th percentile %.3f ms (goal < 5 ms)"
      % (changes, median, p99))
print("round trip of a request that checks nothing: median %.3f ms; didChange median is %.1f times it"
      % (base_median, median / base_median))
print("peak memory with ten such documents open: %.1f MiB (goal < 16 MiB)" % (peak_kib / 1024))
print("server exit status %d" % server.returncode)
PYTHON
