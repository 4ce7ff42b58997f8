"""Renders one sound recipe or one score as a levelled Ogg Vorbis clip.

As a program it reads the job as JSON from standard input and writes the clip to standard output.
"""

import json
import re
import sys
import tempfile
from array import array
from pathlib import Path

import synth
from synth import RATE, AudioError, run

SOUND_LEVEL = -20  # Decibels, of the loudest 50 milliseconds.
MUSIC_LEVEL = -20  # Decibels, over the whole piece.
SOUND_CEILING = -4  # Leaves room for the several sounds that a move sets off together.
MUSIC_CEILING = -2
ROOM_TAIL = 0.6  # Seconds added for the reverberation to die away.
JINGLE_TAIL = 0.6

# Roughly the ear's response, so that a rumble and a chime of one level seem equally loud.
_WEIGHTING = ["highpass", "-1", 120, "treble", 3, 2000]


def render_sound(recipe):
    samples = synth.mix(recipe["layers"], recipe["seed"])
    headroom = 0.25 / max(map(abs, samples))
    with tempfile.TemporaryDirectory() as folder:
        take = _Take(Path(folder), channels=1)
        take.path.write_bytes(array("f", [sample * headroom for sample in samples]).tobytes())
        take.apply("highpass", 30, "lowpass", 11000)
        if "room" in recipe:
            take.apply("pad", 0, ROOM_TAIL, "reverb", recipe["room"], 60, 70, 0, 10, -4,
                       "fade", "t", 0, "-0", ROOM_TAIL)
        if "loop" in recipe:
            take.wrap(recipe["loop"])
        return take.encode("RMS Pk dB", recipe.get("level", SOUND_LEVEL), SOUND_CEILING)


def render_music(settings):
    with tempfile.TemporaryDirectory() as folder:
        score, midi = Path(folder, "score.abc"), Path(folder, "score.mid")
        score.write_text(settings["score"], encoding="utf-8")
        complaints = re.findall(r"^(?:Error|Warning).*", run("abc2midi", score, "-o", midi), re.M)
        if complaints:
            raise AudioError(complaints[0])
        take = _Take(Path(folder), channels=2)
        synth.play_midi(midi, take.path, reverb=True)
        take.apply("highpass", 35)
        if settings.get("loop"):
            take.wrap(_duration(midi))
        else:
            take.apply("fade", "t", 0, _duration(midi) + JINGLE_TAIL, JINGLE_TAIL)
        return take.encode("RMS lev dB", settings.get("level", MUSIC_LEVEL), MUSIC_CEILING)


def _duration(midi):
    """The seconds that a score of one tempo lasts, to the nearest eighth note."""
    events = run("mftext", midi)
    tempos = set(re.findall(r"quarter-note=(\d+)", events))
    if len(tempos) != 1:
        raise AudioError("a score must keep one tempo")
    ticks_per_quarter = int(re.search(r"division=(\d+)", events)[1])
    ticks = max(map(int, re.findall(r"Time=(\d+)", events)))
    return round(2 * ticks / ticks_per_quarter) / 2 * int(tempos.pop()) / 1e6


class _Take:
    """Raw float audio in a scratch folder, on its way through sox."""

    def __init__(self, folder, channels):
        self.path = folder / "take.f32"
        self._format = ["-r", RATE, "-c", channels]

    def apply(self, *effects):
        self._replace([*self._format, self.path], effects)

    def wrap(self, seconds):
        """Cuts to a loop and lays what rings past its end over its start, leaving no seam."""
        length = f"{round(seconds * RATE)}s"
        tail = self.path.with_name("tail.f32")
        self.apply("pad", 0, length)
        run("sox", *self._format, self.path, tail, "trim", length, length)
        self._replace(["-m", "-v", 1, *self._format, self.path, "-v", 1, *self._format, tail],
                      ["trim", 0, length])

    def encode(self, statistic, level, ceiling):
        """Brings the statistic to `level`, or as near as the peak's `ceiling` allows."""
        gain = min(level - self._measure(statistic, _WEIGHTING),
                   ceiling - self._measure("Pk lev dB", []))
        clip = self.path.with_name("clip.ogg")
        run("sox", "-R", *self._format, self.path, "-C", 4, "--comment", "", clip, "gain", gain)
        return clip.read_bytes()

    def _measure(self, statistic, effects):
        # sox ignores the first few windows when it looks for the loudest, so a short sound needs silence before it.
        window = ["pad", 0.3, 0] if statistic == "RMS Pk dB" else []
        report = run("sox", *self._format, self.path, "-n", *effects, *window, "stats", "-w", 0.05)
        return float(re.search(rf"{statistic}\s+(\S+)", report)[1])

    def _replace(self, inputs, effects):
        result = self.path.with_name("next.f32")
        run("sox", *inputs, result, *effects)
        result.replace(self.path)


def main():
    job = json.load(sys.stdin)
    try:
        sys.stdout.buffer.write(render_music(job) if "score" in job else render_sound(job))
    except AudioError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
