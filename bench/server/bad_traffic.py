"""Tries the `corvetta-server` program on the loopback with traffic that a careless or hostile client could send, and
prints what it measured beside its targets, as the other benchmarks do.

    bad_traffic.py SERVER SHIPPED

Each trial starts the server afresh on a free port with a data folder of its own, so that none pays for another:
- pings sent one after the other while it takes a stat.send of 120,000 empty records (350 KB), and one of 1 MB;
- a ping while 64 connections are open and idle;
- its resident memory before and after 3,000 unsigned requests that each name an 8 KB method;
- the size of its statistics files after many large stat.sends.
Every wait is bounded, so that a server that holds up shows as a slow figure instead of a script that never ends."""

import hashlib
import http.client
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from pathlib import Path

LOOPBACK = "127.0.0.1"
# No one wait may last longer than this; a request that takes longer counts as taking this long.
PATIENCE_S = 60
MB = 1 << 20


class Server:
    """The server program on a free port of the loopback, with its files in a temporary folder, until it is stopped."""

    def __init__(self, binary, shipped):
        configuration = json.loads((Path(shipped) / "resources/GameConfiguration.json").read_text())
        self.project = configuration["projectName"]
        self.key = configuration["server"]["key"]
        self.folder = tempfile.TemporaryDirectory(prefix="corvetta-server-")
        self.data = Path(self.folder.name)
        self.process = subprocess.Popen([binary, "--port", "0", "--data", str(self.data), "--shipped", str(shipped)],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.process.stdout.readline()  # It prints one line once it listens.
        if not line.startswith("Serving https://"):
            self.stop()
            sys.exit(f"the server did not start: {line.strip()}")
        self.host, self.port = line.split("https://")[1].split(",")[0].split(":")
        self.port = int(self.port)
        self.context = ssl.create_default_context(cafile=str(self.data / "certificate.pem"))
        self.platform_id = ""
        self.platform_id = self.call("initV3", {"register": "true", "language": "en", "libraryList": '[""]',
                                                "sessionId": "0"})["response"]["game"]["authvars"]["platformId"]

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=PATIENCE_S)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.folder.cleanup()

    def resident_mb(self):
        for line in Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
        raise RuntimeError("the server has no resident size")

    def target(self, method, arguments):
        """The address of a call, signed as the game signs it."""
        authvars = json.dumps({"platformId": self.platform_id, "locale": "en"}, separators=(",", ":"))
        signed = "&".join(f"{name}={value}" for name, value in arguments.items())
        parts = sorted([f"authvars={authvars}", 'format={"serialize":"json"}', signed])
        signature = hashlib.md5(("&".join(parts) + "&" + self.key).encode()).hexdigest()
        query = "".join(f"&{name}={urllib.parse.quote(value, safe='')}" for name, value in arguments.items())
        return (f'/{self.project}-and/{method}?format={{"serialize":"json"}}{query}&origin='
                f"&authvars={authvars}&sig={signature}")

    def request(self, target, body=None):
        """The answer's body, over a connection of its own, as the game makes them."""
        connection = http.client.HTTPSConnection(self.host, self.port, context=self.context, timeout=PATIENCE_S)
        try:
            headers = {"Content-Type": "application/x-www-form-urlencoded"} if body is not None else {}
            connection.request("GET" if body is None else "POST", target, body=body, headers=headers)
            return connection.getresponse().read()
        finally:
            connection.close()

    def call(self, method, arguments=None, form=None):
        body = None if form is None else "&".join(f"{name}={value}" for name, value in form.items())
        return json.loads(self.request(self.target(method, arguments or {}), body))

    def timed_ping(self):
        """Seconds until a ping is answered, or the patience when it is not."""
        start = time.monotonic()
        try:
            answer = self.call("ping")
            if "response" not in answer:
                raise RuntimeError(f"the ping failed: {answer}")
        except (OSError, http.client.HTTPException):
            return PATIENCE_S
        return time.monotonic() - start


def empty_records(count):
    """A stat.send message of `count` empty records, unescaped, as a careless client might send it."""
    return "[" + ",".join(["{}"] * count) + "]"


def statistics_mb(server):
    return sum(file.stat().st_size for file in server.data.glob("statistics.jsonl*")) / MB


def pings_beside_stat_send(server, message):
    """The slowest of the pings sent one after another while the stat.send was being taken, how long it took, and what
    came of it."""
    done = threading.Event()
    took = []
    outcome = ["no answer"]

    def send():
        start = time.monotonic()
        try:
            answer = json.loads(server.request(
                server.target("stat.send", {"safe": "false", "test": "false", "sessionId": "0"}), "message=" + message))
            outcome[0] = "kept" if "response" in answer else f"refused with error {answer['error']['code']}"
        except (OSError, http.client.HTTPException, ValueError):
            pass
        took.append(time.monotonic() - start)
        done.set()

    sender = threading.Thread(target=send, daemon=True)
    sender.start()
    slowest = 0.0
    deadline = time.monotonic() + PATIENCE_S
    while not done.is_set() and time.monotonic() < deadline:
        slowest = max(slowest, server.timed_ping())
        time.sleep(0.05)
    done.wait(max(0.0, deadline - time.monotonic()))
    return slowest, took[0] if took else PATIENCE_S, outcome[0]


def ping_beside_idle_connections(server, count):
    idle = [socket.create_connection((server.host, server.port), timeout=PATIENCE_S) for _ in range(count)]
    try:
        time.sleep(0.2)  # Long enough for the server to have taken them all.
        return server.timed_ping()
    finally:
        for connection in idle:
            connection.close()


def memory_beside_long_names(server, count, name_size, senders=8):
    """How much the resident memory grew, from just after the first call, over `count` unsigned requests that each name
    a method of `name_size` bytes."""
    target = f"/{server.project}-and/{'n' * name_size}?x=1"
    before = server.resident_mb()

    def send(share):
        for _ in range(share):
            server.request(target)

    threads = [threading.Thread(target=send, args=(count // senders,)) for _ in range(senders)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(PATIENCE_S)
    time.sleep(1)
    return server.resident_mb() - before


def report(what, value, unit, at_most=None):
    figure = f"{value:.0f} {unit}" if value >= 100 else f"{value:.2f} {unit}"
    bound = "-" if at_most is None else f"at most {at_most} {unit}"
    verdict = "-" if at_most is None else "met" if value <= at_most else "MISSED"
    print(f"{what}: {figure}; " + ("no target" if at_most is None else f"target {bound}: {verdict}"), flush=True)
    figures = os.environ.get("CORVETTA_BENCH_FIGURES")
    if figures:
        with open(figures, "a") as file:
            file.write(f"{what}\t{figure}\t{bound}\t{verdict}\n")
    return at_most is None or value <= at_most


def trial(binary, shipped, run):
    server = Server(binary, shipped)
    try:
        return run(server)
    finally:
        server.stop()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, shipped = sys.argv[1:]
    met = []

    def beside_stat_send(label, message):
        def run(server):
            slowest, took, outcome = pings_beside_stat_send(server, message)
            met.append(report(f"server: slowest ping beside a {label} stat.send", slowest * 1000, "ms", 1000))
            report(f"server: the {label} stat.send answered ({outcome}) in", took, "s")
            report(f"server: statistics file after the {label} stat.send", statistics_mb(server), "MB")
        trial(binary, shipped, run)

    beside_stat_send("350 KB", empty_records(120_000))
    beside_stat_send("1 MB", empty_records(350_000))

    trial(binary, shipped, lambda server: met.append(
        report("server: ping beside 64 idle connections", ping_beside_idle_connections(server, 64) * 1000, "ms",
               1000)))

    trial(binary, shipped, lambda server: met.append(
        report("server: memory grown by 3,000 requests with 8 KB names",
               memory_beside_long_names(server, 3000, 8000), "MB", 20)))

    def many_stat_sends(server):
        message = "message=" + empty_records(60_000)
        for _ in range(60):
            server.request(server.target("stat.send", {"safe": "false", "test": "false", "sessionId": "0"}),
                           message)
        return statistics_mb(server)

    trial(binary, shipped, lambda server: met.append(
        report("server: statistics files after 60 stat.sends of 60,000 records", many_stat_sends(server), "MB",
               128)))
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main())
