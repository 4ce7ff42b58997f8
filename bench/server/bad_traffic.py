"""Tries the `corvetta-server` program on the loopback with traffic that a careless or hostile client could send, and
prints what it measured beside its targets, as the other benchmarks do.

    bad_traffic.py SERVER SHIPPED

Each trial starts the server afresh on a free port with a data folder of its own, so that none pays for another:
- pings sent one after the other while it takes a stat.send of 120,000 empty records (350 KB), and one of 1 MB;
- a ping while 64 connections are open and idle;
- its resident memory before and after 3,000 unsigned requests that each name an 8 KB method;
- the size of its statistics files after many large stat.sends;
- how long it takes to store a record that holds an object of 120,000 keys, and an ordinary save beside it, or beside
  connections that declare a 16 MB body and send none of it;
- on a disk of 1 MB (a tmpfs, so only when run as root), whether its report files hold only whole lines, and each
  stat.send all of its events or none, after calls that fill the disk;
- how much it grows and sends for a file asked for in many overlapping ranges, a body that it takes from no method (300
  MB chunked, or 1 MB of gzip that inflates to 1 GB), 200 MB of headers, 24 stat.sends of 15 MB at once, and 100
  clients that ask for the largest file and read none of it, naming it alike or each in a spelling of its own;
- how much it grows at its peak, and keeps after, for 500 calls of 64 KB at once (stat.sends of empty records or of
  deeply nested arrays, and saves of records of many small keys), and for 500 unread GETs of the largest file whose
  64 KB heads are all tiny header lines; a ping beside 512 clients that ask for that file and read none of it; and
  how long a client that takes 4 KB of that file a second holds its answer;
- a ping beside 128 idle connections, beside 600 that begin a handshake and go no further, and beside 200 idle and 50
  that send a request a byte every 2 s, and how many of those 50 it closes within 30 s;
- its listen backlog, and the slowest ping but one in a hundred among 200 clients at once.
Every wait is bounded, so that a server that holds up shows as a slow figure instead of a script that never ends."""

import hashlib
import http.client
import json
import multiprocessing
import os
import queue
import select
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib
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
        self.binary = binary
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

    def resident_mb(self, field="VmRSS"):
        for line in Path(f"/proc/{self.process.pid}/status").read_text().splitlines():
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
        raise RuntimeError("the server has no resident size")

    def peak_mb(self):
        """The most it has ever been resident."""
        return self.resident_mb("VmHWM")

    def running(self):
        return self.process.poll() is None

    def raw(self):
        """A TLS connection to it, to send whatever a client chooses."""
        connection = socket.create_connection((self.host, self.port), timeout=PATIENCE_S)
        return self.context.wrap_socket(connection, server_hostname=self.host)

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


def save_beside_silent_declarers(server, count, declared=16_000_000, size=99_000):
    """Seconds until an ordinary save is answered beside `count` connections that declare a sync.setData body of
    `declared` bytes and send none of it."""
    target = server.target("sync.setData", {"deviceHash": "bench", "sessionId": "1"})
    silent = []
    try:
        for _ in range(count):
            connection = server.raw()
            connection.sendall(f"POST {target} HTTP/1.1\r\nHost: {server.host}\r\n"
                               "Content-Type: application/x-www-form-urlencoded\r\n"
                               f"Content-Length: {declared}\r\n\r\n".encode())
            silent.append(connection)
        time.sleep(0.2)  # Long enough for the server to have read their heads.
        body = "game=" + urllib.parse.quote('{"syncData":' + json.dumps({"padding": "p" * size}) + "}", safe="")
        start = time.monotonic()
        try:
            answered = "response" in json.loads(server.request(target, body))
        except (OSError, http.client.HTTPException, ValueError):
            answered = False
        return time.monotonic() - start if answered else PATIENCE_S
    finally:
        for connection in silent:
            connection.close()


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


def status_of(connection):
    """The status of the answer that the server sent on a raw connection, or 0 when it sent none."""
    try:
        line = connection.makefile("rb").readline(1000).split()
        return int(line[1]) if len(line) > 1 else 0
    except (OSError, ValueError):
        return 0


def send_all(connection, chunks):
    """Sends what it can of `chunks`; a server that stops reading ends it."""
    try:
        for chunk in chunks:
            connection.sendall(chunk)
    except OSError:
        pass


def growth_beside(server, send):
    """What `send` did, and how far the resident memory rose over what it was at rest."""
    before = server.resident_mb()
    outcome = send()
    time.sleep(0.5)
    return outcome, server.peak_mb() - before


def many_ranges(server, count):
    """The bytes sent for the largest hosted file asked for in `count` overlapping ranges."""
    file, path = largest_bundle(server)
    ranges = ",".join(f"{n * 1000}-" for n in range(count))
    connection = server.raw()
    try:
        connection.sendall(f"GET /{server.project}/{path} HTTP/1.1\r\nHost: {server.host}\r\n"
                           f"Range: bytes={ranges}\r\nConnection: close\r\n\r\n".encode())
        received = 0
        deadline = time.monotonic() + PATIENCE_S
        while time.monotonic() < deadline:
            chunk = connection.recv(1 << 16)
            if not chunk:
                break
            received += len(chunk)
    except OSError:
        pass
    finally:
        connection.close()
    return received / file.stat().st_size


def largest_bundle(server):
    """The largest hosted file, and its path in the hosted folder."""
    hosted = Path(server.binary).resolve().parent.parent / "hosted"
    file = max(hosted.rglob("*.bundle"), key=lambda found: found.stat().st_size)
    return file, file.relative_to(hosted)


def unread_answers(server, count, spelled_apart=False, meanwhile=lambda: time.sleep(3)):
    """Asks for the largest hosted file on `count` connections, reads none of the answers, and lets them go once
    `meanwhile` has returned, with what it returned. Spelled apart, each connection names it with one more "./" before
    it than the last."""
    _, bundle = largest_bundle(server)
    connections = []
    try:
        for n in range(count):
            connection = server.raw()
            path = "./" * (n if spelled_apart else 0) + str(bundle)
            connection.sendall(f"GET /{server.project}/{path} HTTP/1.1\r\n\r\n".encode())
            connections.append(connection)
        return meanwhile()
    finally:
        for connection in connections:
            connection.close()


def nibbled_answer(server, rate=4096, most_s=300):
    """How long the server keeps sending the largest hosted file to a client that takes `rate` bytes of it a second,
    told by when the server closes its end (after which the client could read on from the buffers for a while). The
    client keeps a small receive buffer, so that its system acknowledges some every few seconds."""
    _, bundle = largest_bundle(server)
    descriptors = Path(f"/proc/{server.process.pid}/fd")
    plain = socket.socket()
    plain.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4 * rate)
    plain.settimeout(PATIENCE_S)
    plain.connect((server.host, server.port))
    connection = server.context.wrap_socket(plain, server_hostname=server.host)
    start = time.monotonic()
    try:
        connection.sendall(f"GET /{server.project}/{bundle} HTTP/1.1\r\n\r\n".encode())
        open_while_sending = None
        while time.monotonic() - start < most_s and connection.recv(rate):
            open_now = len(list(descriptors.iterdir()))
            open_while_sending = open_while_sending or open_now
            if open_now < open_while_sending:
                break
            time.sleep(1)
    except OSError:
        pass
    finally:
        connection.close()
    return time.monotonic() - start


def small_calls_at_once(server, count, kind):
    """How far the resident memory rose over what it was at rest, at its peak and once they have gone, when `count`
    connections each send the head of a signed call of just under 64 KB, address and body, then all send their bodies
    and each reads the status of its answer. The call is a stat.send of empty records, one of arrays nested 60 deep,
    or a sync.setData of a record of many small keys."""
    if kind == "records":
        target = server.target("sync.setData", {"deviceHash": "bench", "sessionId": "1"})
    else:
        target = server.target("stat.send", {"safe": "false", "test": "false", "sessionId": "0"})
    room = 64 * 1024 - len(target) - 10
    if kind == "empty":
        body = "message=" + empty_records(room // 3 - 5)
    elif kind == "nested":
        nest = "[" * 60 + "]" * 60 + ","
        body = "message=[" + nest * ((room - 20) // len(nest)) + "0]"
    else:
        keys = ",".join(f'"k{n:05d}":0' for n in range((room - 40) // 11))
        body = 'game={"syncData":{' + keys + "}}"
    body = body.encode()
    head = (f"POST {target} HTTP/1.1\r\nHost: {server.host}\r\nContent-Type: application/x-www-form-urlencoded\r\n"
            f"Content-Length: {len(body)}\r\n\r\n").encode()
    before = server.resident_mb()
    connections = []
    try:
        for _ in range(count):
            connection = server.raw()
            connection.sendall(head)
            connections.append(connection)
        for connection in connections:
            send_all(connection, [body])
        deadline = time.monotonic() + PATIENCE_S
        for connection in connections:
            connection.settimeout(max(0.1, deadline - time.monotonic()))
            status_of(connection)
        peak = server.peak_mb() - before
    finally:
        for connection in connections:
            connection.close()
    time.sleep(1)
    return peak, server.resident_mb() - before


def tiny_header_lines(server, count):
    """How far the resident memory rose over what it was at rest, at its peak and once they have gone, when `count`
    connections each ask for the largest hosted file with a head of 64 KB made of header lines of four bytes, and read
    none of the answers."""
    _, path = largest_bundle(server)
    start = f"GET /{server.project}/{path} HTTP/1.1\r\nHost: {server.host}\r\n".encode()
    head = start + b"a:\r\n" * ((64 * 1024 - len(start) - 200) // 4) + b"\r\n"
    before = server.resident_mb()
    connections = []
    try:
        for _ in range(count):
            connection = server.raw()
            send_all(connection, [head])
            connections.append(connection)
        time.sleep(1)  # Long enough for the server to have read them all, and answered what it answers.
        peak = server.peak_mb() - before
    finally:
        for connection in connections:
            connection.close()
    time.sleep(1)
    return peak, server.resident_mb() - before


def put_body(server, headers, chunks):
    """The status of the answer to a PUT to the signed stat.send address with this body."""
    connection = server.raw()
    try:
        target = server.target("stat.send", {"safe": "false", "test": "false", "sessionId": "0"})
        connection.sendall(f"PUT {target} HTTP/1.1\r\nHost: {server.host}\r\n{headers}\r\n".encode())
        send_all(connection, chunks)
        return status_of(connection)
    finally:
        connection.close()


def chunked(total_mb):
    block = b"x" * MB
    for _ in range(total_mb):
        yield b"%x\r\n" % len(block) + block + b"\r\n"
    yield b"0\r\n\r\n"


def inflating_to(total_mb):
    """Gzip of that many megabytes of zeros: about a thousandth of it."""
    packer = zlib.compressobj(9, zlib.DEFLATED, 16 + zlib.MAX_WBITS)
    zeros = bytes(MB)
    return b"".join(packer.compress(zeros) for _ in range(total_mb)) + packer.flush()


def many_headers(server, total_mb):
    """The status of the answer to a ping that carries `total_mb` of 8 KB headers."""
    connection = server.raw()
    try:
        connection.sendall(f"GET {server.target('ping', {})} HTTP/1.1\r\nHost: {server.host}\r\n".encode())
        line = b"X-Padding: " + b"p" * 8000 + b"\r\n"
        send_all(connection, (line * 128 for _ in range(total_mb * MB // (len(line) * 128))))
        send_all(connection, [b"\r\n"])
        return status_of(connection)
    finally:
        connection.close()


def concurrent_stat_sends(server, count, size_mb):
    """How many of `count` stat.sends of `size_mb` each, sent at once, were answered."""
    message = "message=" + empty_records(size_mb * MB // 3)
    target = server.target("stat.send", {"safe": "false", "test": "false", "sessionId": "0"})
    answered = []

    def send():
        try:
            json.loads(server.request(target, message))
            answered.append(True)
        except (OSError, http.client.HTTPException, ValueError):
            pass

    threads = [threading.Thread(target=send, daemon=True) for _ in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(PATIENCE_S)
    return len(answered)


def beside_trickling(server, idle_count, trickling_count, watch_s=30):
    """A ping beside connections that sent nothing after their handshake and ones that send a request a byte every 2 s,
    and how many of the latter the server closed within `watch_s`. No read or write on a trickling connection waits:
    what the server sends unasked after the handshake (its session tickets) makes a connection readable with nothing in
    it to read, and a read that waited there would hold up every other connection's next byte."""
    idle = [server.raw() for _ in range(idle_count)]
    trickling = [server.raw() for _ in range(trickling_count)]
    for connection in trickling:
        connection.setblocking(False)
    request = f"GET {server.target('ping', {})} HTTP/1.1\r\nHost: {server.host}\r\n\r\n".encode()
    nothing_yet = (ssl.SSLWantReadError, ssl.SSLWantWriteError, BlockingIOError)
    open_ones = set(range(trickling_count))
    try:
        start = time.monotonic()
        ping = None
        sent = 0
        while open_ones and time.monotonic() - start < watch_s:
            for n in list(open_ones):
                try:
                    trickling[n].send(request[sent:sent + 1])
                except nothing_yet:
                    pass
                except OSError:
                    open_ones.discard(n)
            # A server that closes a connection makes it readable, at its end.
            readable, _, _ = select.select([trickling[n] for n in open_ones], [], [], 0.1)
            for connection in readable:
                n = trickling.index(connection)
                try:
                    while connection.recv(1000):  # Whatever it answers, until it closes or has sent all it has.
                        pass
                    open_ones.discard(n)
                except nothing_yet:
                    pass
                except OSError:
                    open_ones.discard(n)
            sent = min(sent + 1, len(request) - 3)  # Never quite a whole request.
            if ping is None and time.monotonic() - start > 2:
                ping = server.timed_ping()
            time.sleep(max(0.0, 2 - (time.monotonic() - start) % 2))
        return ping if ping is not None else server.timed_ping(), trickling_count - len(open_ones)
    finally:
        for connection in idle + trickling:
            connection.close()


def beside_stalled_handshakes(server, count):
    """A ping beside more connections than the server takes at once, each of which sends the first byte of a handshake
    and nothing more."""
    stalled = []
    try:
        for _ in range(count):
            connection = socket.create_connection((server.host, server.port), timeout=PATIENCE_S)
            connection.send(b"\x16")  # A handshake record begins so.
            stalled.append(connection)
        return server.timed_ping()
    finally:
        for connection in stalled:
            connection.close()


def listen_backlog(server):
    """The backlog of its listening socket, as `ss` reports it."""
    lines = subprocess.run(["ss", "-ltnH", f"sport = :{server.port}"], capture_output=True, text=True).stdout.split()
    return int(lines[2]) if len(lines) > 2 else 0


def ping_percentile(server, clients, percentile=0.99, processes=20):
    """Seconds until a ping is answered, at that percentile, among that many clients who ping at once. They are spread
    over processes, so that what is measured is the server and not this interpreter's lock."""
    results = multiprocessing.get_context("fork").Queue()
    start = time.time() + 2  # Time enough for every process to be ready.

    def ping_together(count):
        def ping():
            time.sleep(max(0.0, start - time.time()))
            results.put(server.timed_ping())
        threads = [threading.Thread(target=ping) for _ in range(count)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(PATIENCE_S)

    shares = [clients // processes + (n < clients % processes) for n in range(processes)]
    workers = [multiprocessing.get_context("fork").Process(target=ping_together, args=(share,)) for share in shares]
    for worker in workers:
        worker.start()
    took = []
    deadline = time.monotonic() + PATIENCE_S + 5
    while len(took) < clients and time.monotonic() < deadline:
        try:
            took.append(results.get(timeout=max(0.1, deadline - time.monotonic())))
        except queue.Empty:
            break
    for worker in workers:
        worker.join(5)
        if worker.is_alive():
            worker.kill()
    took += [PATIENCE_S] * (clients - len(took))
    return sorted(took)[min(clients - 1, int(clients * percentile))]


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

    trial(binary, shipped, lambda server: met.append(
        report("server: a 99 KB sync.setData beside 6 that declare 16 MB and send nothing answered in",
               save_beside_silent_declarers(server, 6), "s", 3)))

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
    def costly(label, send, at_most_mb=100):
        """The growth of a fresh server under one costly request, and whether it still answers after it."""
        def run(server):
            outcome, grown = growth_beside(server, lambda: send(server))
            met.append(report(f"server: memory grown by {label}", grown, "MB", at_most_mb))
            answers = server.running() and server.timed_ping() < PATIENCE_S
            met.append(report(f"server: pings unanswered after {label}", 0 if answers else 1, "pings", 0))
            return outcome
        return trial(binary, shipped, run)

    for count in (50, 300):
        met.append(report(f"server: files' worth sent for {count} overlapping ranges",
                          costly(f"{count} overlapping ranges", lambda server: many_ranges(server, count)), "files", 2))
    costly("a 300 MB chunked PUT", lambda server: put_body(server, "Transfer-Encoding: chunked\r\n", chunked(300)))
    gzip = inflating_to(1024)
    costly(f"a PUT of {len(gzip) / MB:.0f} MB of gzip that inflates to 1 GB", lambda server: put_body(
        server, f"Content-Encoding: gzip\r\nContent-Length: {len(gzip)}\r\n", [gzip]))
    costly("a ping with 200 MB of 8 KB headers", lambda server: many_headers(server, 200))
    costly("24 stat.sends of 15 MB at once", lambda server: concurrent_stat_sends(server, 24, 15), 600)
    costly("100 clients that ask for the largest file and read none of it", lambda server: unread_answers(server, 100))
    costly("100 clients that ask for the largest file, each spelling its path apart, and read none of it",
           lambda server: unread_answers(server, 100, spelled_apart=True))

    # Calls of up to 64 KB are read as they come, so what 500 of them cost at once is bounded by the lanes that hold
    # what is answered at once, and by the memory given back after them. The 500 connections themselves, their
    # handshakes (about 45 MB) and the 32 MB of bodies that they send, take about 80 MB of the peak before any is
    # answered, so the target is 100 MB over about that: 150 MB.
    def small_calls(label, kind):
        def run(server):
            peak, after = small_calls_at_once(server, 500, kind)
            met.append(report(f"server: memory grown at the peak by 500 calls of 64 KB at once, {label}", peak, "MB",
                              150))
            report(f"server: memory still held after those 500 calls, {label}", after, "MB")
        trial(binary, shipped, run)

    small_calls("stat.sends of empty records", "empty")
    small_calls("stat.sends of arrays nested 60 deep", "nested")
    small_calls("saves of records of small keys", "records")

    def tiny_headers(server):
        peak, after = tiny_header_lines(server, 500)
        met.append(report("server: memory grown at the peak by 500 unread GETs of the largest file, each with a 64 KB "
                          "head of tiny header lines", peak, "MB", 100))
        report("server: memory still held after those 500 GETs", after, "MB")
    trial(binary, shipped, tiny_headers)

    # Clients that ask for a file and read nothing fill every connection the server keeps open at once, so the ping
    # waits in the listen queue until one frees: while the server is full, an answer that the client's system
    # acknowledges none of for 3 s is given up.
    trial(binary, shipped, lambda server: met.append(
        report("server: ping beside 512 clients that ask for the largest file and read none of it",
               unread_answers(server, 512, meanwhile=server.timed_ping) * 1000, "ms", 5000)))

    # The answer has 30 s, and one more for each 16 KB that its client has taken.
    trial(binary, shipped, lambda server: met.append(
        report("server: a client that takes 4 KB of the largest file a second is let go after", nibbled_answer(server),
               "s", 60)))

    trial(binary, shipped, lambda server: met.append(
        report("server: ping beside 128 connections idle after their handshake",
               beside_trickling(server, 128, 0)[0] * 1000, "ms", 1000)))

    # A handshake has 30 s, but only 5 s while the server is full.
    trial(binary, shipped, lambda server: met.append(
        report("server: ping beside 600 connections that begin a handshake and go no further",
               beside_stalled_handshakes(server, 600) * 1000, "ms", 8000)))

    def trickling(server):
        ping, closed = beside_trickling(server, 200, 50)
        met.append(report("server: ping beside 200 idle and 50 trickling connections", ping * 1000, "ms", 1000))
        met.append(report("server: trickling connections left open after 30 s", 50 - closed, "connections", 0))
    trial(binary, shipped, trickling)

    def crowd(server):
        backlog = listen_backlog(server)
        report("server: listen backlog, at least 128", backlog, "connections")
        met.append(backlog >= 128)
        met.append(report("server: 99th percentile ping among 200 clients at once",
                          ping_percentile(server, 200) * 1000, "ms", 1000))
    trial(binary, shipped, crowd)
    return 0 if all(met) else 1


if __name__ == "__main__":
    sys.exit(main())
