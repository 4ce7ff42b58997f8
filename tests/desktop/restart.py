"""Plays a new player's first minutes in the game binary, in a window under Xvfb, against the local server binary on
a port of its own; then stops both and starts both again on the same folders, and checks that nothing was lost.

    restart.py GAME SERVER RECORD_READER

The first start accepts the terms, makes the tutorial's first move with the mouse, taps through its next step and
closes the window. The second start must skip the terms and bring back level 1's first step, which is where a round
left unfinished begins again. Between and after the starts, the saved record (read by RECORD_READER through the
game's own code) and the server's copy of the player must hold what was done, under the one account."""

import http.client
import json
import os
import re
import signal
import ssl
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, screen and window manager's ways)
import kills  # noqa: E402  (its game starts and its loading screen)
from first_move import ACCEPT, BELOW_RUBY, PATIENCE, RUBY, fail, ruby, wait_for  # noqa: E402

first_move.SNAPSHOT = Path("restart-failure.png")
# The tutorial's bubbles: above the board for the first move, below it for the step after.
BUBBLE_ABOVE = [(0.25, 0.3), (0.75, 0.3)]
BUBBLE_BELOW = [(0.2, 0.895), (0.8, 0.895), (0.3, 0.815), (0.7, 0.815)]
LOOPBACK_NAMES = ("127.0.0.1", "localhost")


def paper(colour):
    """The pale cream of the tutorial's bubbles, which nothing else on level 1 has."""
    red, green, blue = colour
    return red > 240 and green > 240 and blue > 210


def bubble(screen, places):
    return all(paper(screen.colour(place)) for place in places)


def terms_shown(screen):
    """The terms window, over the dimmed loading screen."""
    return first_move.green(screen.colour(ACCEPT)) and kills.loading_shown(screen)


class Server:
    """The local server binary, on the port asked for (any free one for 0), until it is stopped."""

    def __init__(self, binary, folder, log, port=0):
        self.log = log
        with open(log, "w") as output:
            self.process = subprocess.Popen([binary, "--port", str(port), "--data", str(folder)],
                                            stdout=output, stderr=subprocess.STDOUT)

        def listening():
            if self.process.poll() is not None:
                fail(f"the server stopped with {self.process.returncode}", log)
            return "\n" in log.read_text(errors="replace")  # It prints one line once it listens.

        wait_for(listening, "the server to listen", log)
        found = re.match(r"Serving https://(\S+),", log.read_text(errors="replace"))
        if not found:
            fail("the server did not say where it listens", log)
        self.host = found[1]
        self.port = int(self.host.rsplit(":", 1)[1])
        self.wait_until_answering(folder / "certificate.pem")

    def wait_until_answering(self, certificate):
        """Waits, from its saying that it listens, until it answers a request over TLS as the game would make it. The
        game's first look at its host decides whether that whole start plays online, and a server that has only just
        begun to listen can take a while to answer on a busy machine."""
        context = ssl.create_default_context(cafile=str(certificate))
        context.verify_flags |= ssl.VERIFY_X509_PARTIAL_CHAIN  # It trusts that one certificate, as the game does.
        seen = ["nothing"]

        def answering():
            if self.process.poll() is not None:
                fail(f"the server stopped with {self.process.returncode}", self.log)
            connection = http.client.HTTPSConnection(self.host, context=context, timeout=PATIENCE)
            try:
                connection.request("GET", "/")
                reply = connection.getresponse()
                seen[0] = f"{reply.status} {reply.read()[:200]!r}"
                return reply.status == 200
            except (OSError, http.client.HTTPException) as error:
                seen[0] = f"{type(error).__name__}: {error}"
                return False
            finally:
                connection.close()

        started = time.monotonic()
        if not first_move.came_true(answering, PATIENCE):
            fail(f"the server did not answer within {time.monotonic() - started:.0f} s of saying that it listens; "
                 f"it last gave {seen[0]}", self.log)

    def stop(self):
        """Stops it as a signal from its terminal would, and requires a clean exit."""
        self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail(f"the server did not stop within {PATIENCE} s of being asked", self.log)
        if code != 0:
            fail(f"the server stopped with {code}", self.log)



def write_config(game_binary, server_folder, port, path):
    """Points every host of the shipped configuration at the server's port, so that no other server is reached,
    and has the game trust the certificate that this server made."""
    shipped = Path(game_binary).resolve().parent.parent / "shipped/resources/GameConfiguration.json"
    hosts = {}
    for key, value in json.loads(shipped.read_text())["server"].items():
        if isinstance(value, str) and re.fullmatch(r"[\w.-]+:\d+", value):
            name = value.rsplit(":", 1)[0]
            if name not in LOOPBACK_NAMES:
                fail(f"the shipped {key} is {value}, which is not on this machine")
            hosts[key] = f"{name}:{port}"
    if "currentHostUrl" not in hosts or "staticHost" not in hosts:
        fail(f"the shipped configuration names no host to point at the server: {hosts}")
    path.write_text(json.dumps({"server": {**hosts, "trustedCertificate": str(server_folder / "certificate.pem")}}))


def server_copy(server_folder):
    """The accounts that the server keeps, by the id that the game is known by."""
    players = server_folder / "players"
    return {each.stem: json.loads(each.read_text()) for each in players.glob("*.json")} if players.is_dir() else {}


def served_events(server_folder):
    """The analytics events that reached the server."""
    path = server_folder / "statistics.jsonl"
    lines = path.read_text().splitlines() if path.is_file() else []
    return [json.loads(line)["event"].get("data", {}) for line in lines if line.strip()]


def read_record(reader, data):
    found = subprocess.run([reader, str(data)], capture_output=True, text=True)
    if found.returncode != 0:
        fail(f"the saved record could not be read: {found.stderr.strip()}")
    record = json.loads(found.stdout)
    if not (record["stored"] and record["deciphered"] and record.get("parsed")):
        fail(f"the saved record does not read: {record}")
    return record


def check_account(record, server_folder, log):
    """The server has one account, the one that the game keeps the id of, and returns its record as kept."""
    accounts = server_copy(server_folder)
    if list(accounts) != [record["platformId"]]:
        fail(f"the server keeps the accounts {list(accounts)}, where the game is {record['platformId']!r}", log)
    account = accounts[record["platformId"]]
    if account["game"]["_id"] != record["userId"]:
        fail(f"the server numbers the player {account['game']['_id']}, and the game {record['userId']}", log)
    return account["game"].get("syncData")


def at_first_step(screen):
    """Level 1 with the tutorial pointing at the ruby of the first move."""
    return ruby(screen.colour(RUBY)) and bubble(screen, BUBBLE_ABOVE)


def first_start(game, log):
    """A new player: the terms, the first move, and the tap that the next step asks for."""
    screen = game.screen
    wait_for(lambda: game.running() and terms_shown(screen), "the terms window", log)
    screen.click(ACCEPT)
    # The board slides in and the tutorial points at the ruby; a drag before it is ready is refused, and the ruby
    # stays where it was.
    for _ in range(5):
        wait_for(lambda: game.running() and at_first_step(screen), "the ruby of the first move", log, steady=2.0)
        screen.drag(RUBY, BELOW_RUBY)
        if first_move.came_true(lambda: game.running() and not at_first_step(screen), 10, steady=2.0):
            break
    else:
        fail("the first move was not taken", log)
    wait_for(lambda: game.running() and bubble(screen, BUBBLE_BELOW), "the tutorial's next step", log, steady=1.0)
    # That step wants a tap anywhere, and its bubble goes once it has one; a tap while the bubble grows in is lost.
    for _ in range(5):
        screen.click((0.5, 0.86))
        if first_move.came_true(lambda: game.running() and not bubble(screen, BUBBLE_BELOW), 10, steady=1.0):
            break
    else:
        fail("the tutorial's next step did not close", log)


def second_start(game, log):
    """The same player: no terms, and level 1 from its first step, as a round left unfinished begins again."""
    screen = game.screen

    def back_at_first_step():
        game.running()
        if terms_shown(screen):
            fail("the terms window came again", log)
        return at_first_step(screen)

    wait_for(back_at_first_step, "level 1's first step", log, steady=2.0)


def main():
    game_binary, server_binary, reader = sys.argv[1:4]
    os.environ.setdefault("CORVETTA_VERBOSE", "1")  # So that a failure shows what the game was doing.
    display_server, display = first_move.start_display()
    server = None
    game = None
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        data, server_folder, config = scratch / "data", scratch / "server", scratch / "config.json"
        logs = {name: scratch / f"{name}.log" for name in ("game-1", "server-1", "game-2", "server-2")}
        options = ["--config", str(config)]
        try:
            server = Server(server_binary, server_folder, logs["server-1"])
            write_config(game_binary, server_folder, server.port, config)
            game = kills.Game(game_binary, data, display, logs["game-1"], options)
            first_start(game, logs["game-1"])
            game.close()
            server.stop()

            first = read_record(reader, data)
            if not first["privacyAccept"] or first["levelOrder"] != 1 or first["sessionId"] != 1:
                fail(f"after the first start the record holds {first}", logs["game-1"])
            if not first["platformId"] or not first["userId"]:
                fail(f"the server never registered the player: {first}", logs["game-1"])
            check_account(first, server_folder, logs["server-1"])
            events = first_move.saved_events(data) + served_events(server_folder)
            if not any(e.get("type") == "tutorial" and e.get("status") == "complete" and e.get("step") == 10
                       for e in events):
                fail(f"neither the game nor the server kept word of the first move: {events}", logs["game-1"])

            # Both again, on the same folders and the same port.
            server = Server(server_binary, server_folder, logs["server-2"], server.port)
            game = kills.Game(game_binary, data, display, logs["game-2"], options)
            second_start(game, logs["game-2"])

            # The game recognises its account and sends it the progress that it kept.
            def uploaded():
                game.running()
                copy = server_copy(server_folder).get(first["platformId"], {}).get("game", {}).get("syncData")
                return bool(copy) and copy["privacyAccept"] and copy["sessionId"] >= 2
            wait_for(uploaded, "the record to reach the server", logs["game-2"])
            game.close()
            server.stop()

            second = read_record(reader, data)
            if (not second["privacyAccept"] or second["sessionId"] != 2 or second["stamp"] < first["stamp"] or
                    second["levelOrder"] != 1 or (second["platformId"], second["userId"]) !=
                    (first["platformId"], first["userId"])):
                fail(f"after the second start the record holds {second}, where it held {first}", logs["game-2"])
            copy = check_account(second, server_folder, logs["server-2"])
            if copy["level"]["currentLevelOrder"] != 1 or copy["sessionId"] != 2:
                fail(f"the server keeps {copy}", logs["server-2"])
        finally:
            for each in (game and game.process, server and server.process):
                if each and each.poll() is None:
                    each.kill()
                    each.wait()
            display_server.terminate()
            display_server.wait()
    print(f"The terms, the first move and the next step were kept across a restart of the game and the server on "
          f"port {server.port}, as player {first['userId']}.")


if __name__ == "__main__":
    main()
