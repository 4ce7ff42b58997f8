"""Tries the `corvetta-server` program on the loopback with traffic that a careless or hostile client could send, and
prints what it measured beside its targets, as the other benchmarks do.

    bad_traffic.py SERVER SHIPPED

Each trial starts the server afresh on a free port with a data folder of its own, so that none pays for another:
- pings sent one after the other while it takes a stat.send of 120,000 empty records (350 KB), and one of 1 MB;
- a ping while 64 connections are open and idle;
- its resident memory before and after 3,000 unsigned requests that each name an 8 KB method;
- the size of its statistics files after many large stat.sends;
- how long it takes to store a record that holds an object of 120,000 keys, and an ordinary save beside it;
- on a disk of 1 MB (a tmpfs, so only when run as root), whether its report files hold only whole lines, and each
  stat.send all of its events or none, after calls that fill the disk.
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

    def __init__(self, binary, shipped, data=None):
        """`data`, when given, is the data folder, which the caller cleans up."""
        configuration = json.loads((Path(shipped) / "resources/GameConfiguration.json").read_text())
        self.project = configuration["projectName"]
        self.key = configuration["server"]["key"]
        self.folder = tempfile.TemporaryDirectory(prefix="corvetta-server-")
        self.data = Path(data or self.folder.name)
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


def record_of_many_keys(count):
    """A record holding one object of `count` keys, 23 bytes a member."""
    return "{" + ",".join(f'"key{n:06d}":"v{n:06d}"' for n in range(count)) + "}"


def saves_beside_a_large_record(server, record, ordinary_size=99_000):
    """Seconds until a sync.setData of `record` was answered, and one of an ordinary save of another player, sent just
    after it; then seconds until the large record was read back. A call that fails takes the patience."""
    def save_form(syncData):
        return "game=" + urllib.parse.quote('{"syncData":' + syncData + "}", safe="")

    arguments = {"deviceHash": "bench", "sessionId": "1"}
    large_target = server.target("sync.setData", arguments)
    reading_target = server.target("sync.getData", {})
    owner = server.platform_id
    server.platform_id = server.call("initV3", {"register": "true", "language": "en", "libraryList": '[""]',
                                                "sessionId": "0"})["response"]["game"]["authvars"]["platformId"]
    ordinary_target = server.target("sync.setData", arguments)
    server.platform_id = owner
    took = {}

    def send(name, target, body):
        start = time.monotonic()
        try:
            if "response" in json.loads(server.request(target, body)):
                took[name] = time.monotonic() - start
        except (OSError, http.client.HTTPException, ValueError):
            pass

    large = threading.Thread(target=send, args=("large", large_target, save_form(record)), daemon=True)
    ordinary = threading.Thread(target=send, daemon=True, args=(
        "ordinary", ordinary_target, save_form(json.dumps({"padding": "p" * ordinary_size}))))
    large.start()
    time.sleep(0.1)
    ordinary.start()
    large.join(PATIENCE_S)
    ordinary.join(PATIENCE_S)
    start = time.monotonic()
    try:
        answer = json.loads(server.request(reading_target))
        if len(answer["response"]["game"]["syncData"]) == record.count(":"):
            took["reading"] = time.monotonic() - start
    except (OSError, http.client.HTTPException, ValueError, KeyError):
        pass
    return [took.get(name, PATIENCE_S) for name in ("large", "ordinary", "reading")]


def whole_lines(file):
    """How many lines of a report file are whole, and how many are not, with the events of each stat.send kept."""
    whole, broken, events = 0, 0, {}
    if not file.exists():
        return whole, broken, events
    text = file.read_bytes()
    for line in text.split(b"\n")[:-1]:
        try:
            entry = json.loads(line)
            whole += 1
            if isinstance(entry.get("event"), dict):
                events.setdefault(entry["event"].get("call"), 0)
                events[entry["event"].get("call")] += 1
        except ValueError:
            broken += 1
    if not text.endswith(b"\n") and text:
        broken += 1
    return whole, broken, events


def calls_on_a_full_disk(binary, shipped, size="1M", calls=3000, events_a_call=5):
    """Purchases, stat.sends and error reports, in turn, on a data folder that is a tmpfs of `size`, until the disk is
    full and each kind has been refused a few times: the report lines that are not whole, the stat.sends that kept only
    part of their events, whether an accepted one lost any or a refused one kept any, and a ping after them. None when
    the disk can't be made, as when not run as root."""
    mount = tempfile.mkdtemp(prefix="corvetta-small-disk-")
    if os.geteuid() != 0 or subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", mount],
                                           capture_output=True).returncode != 0:
        os.rmdir(mount)
        return None
    try:
        server = Server(binary, shipped, data=mount)
        try:
            refused = {"billing.callback": 0, "stat.send": 0, "log": 0}
            sent = {}  # The outcome of each stat.send, by its number.
            padding = "x" * 180
            for n in range(calls):
                kind = list(refused)[n % 3]
                if kind == "billing.callback":
                    form = {"purchaseToken": f"token-{n}-{padding}"}
                    arguments = {"sku": "chest", "test": "true", "packageName": "bench", "bankId": "7"}
                elif kind == "stat.send":
                    form = {"message": json.dumps([{"call": n, "n": k, "padding": padding}
                                                   for k in range(events_a_call)])}
                    arguments = {"safe": "false", "test": "false", "sessionId": "0"}
                else:
                    form = {"doc": json.dumps({"call": n, "padding": padding})}
                    arguments = {"index": str(n), "type": "Error"}
                body = "&".join(f"{name}={urllib.parse.quote(value, safe='')}" for name, value in form.items())
                try:
                    kept = "response" in json.loads(server.request(server.target(kind, arguments), body))
                except (OSError, http.client.HTTPException, ValueError):
                    kept = False  # The ping that follows shows whether the server still answers.
                if kind == "stat.send":
                    sent[n] = kept
                if not kept:
                    refused[kind] += 1
                if min(refused.values()) >= 5:
                    break
            broken, partial, lost, kept_refused = 0, 0, 0, 0
            for name in ("purchases.jsonl", "statistics.jsonl", "errors.jsonl"):
                _, not_whole, events = whole_lines(server.data / name)
                broken += not_whole
                if name == "statistics.jsonl":
                    for call, kept in sent.items():
                        count = events.get(call, 0)
                        partial += 0 < count < events_a_call
                        lost += kept and count < events_a_call
                        kept_refused += not kept and count > 0
            return {"refused": sum(refused.values()), "broken": broken, "partial": partial, "lost": lost,
                    "kept_refused": kept_refused, "ping": server.timed_ping()}
        finally:
            server.stop()
    finally:
        subprocess.run(["umount", mount], capture_output=True)
        os.rmdir(mount)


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

    def large_record(server):
        large, ordinary, reading = saves_beside_a_large_record(server, record_of_many_keys(120_000))
        met.append(report("server: sync.setData of a 2.8 MB record holding 120,000 keys answered in", large, "s", 3))
        met.append(report("server: a 99 KB sync.setData beside it answered in", ordinary, "s", 3))
        met.append(report("server: sync.getData of that record answered in", reading, "s", 3))

    trial(binary, shipped, large_record)

    full_disk = calls_on_a_full_disk(binary, shipped)
    if full_disk is None:
        print("server: the full-disk trial needs root, to mount a small tmpfs; not run", flush=True)
    else:
        report("server: calls refused on a full 1 MB disk", full_disk["refused"], "calls")
        met.append(report("server: report lines that are not whole on that disk", full_disk["broken"], "lines", 0))
        met.append(report("server: stat.sends that kept part of their events", full_disk["partial"], "calls", 0))
        met.append(report("server: accepted stat.sends missing events", full_disk["lost"], "calls", 0))
        met.append(report("server: refused stat.sends that kept events", full_disk["kept_refused"], "calls", 0))
        met.append(report("server: ping after the disk filled", full_disk["ping"] * 1000, "ms", 1000))
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main())
