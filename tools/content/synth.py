"""Turns the layers of a sound recipe into mono samples. docs/sound.md lists the keys."""

import math
import random
import re
import struct
import subprocess
import tempfile
from array import array
from operator import add
from pathlib import Path

RATE = 44100
SOUNDFONT = Path("/usr/share/sounds/sf2/TimGM6mb.sf2")

# General MIDI program numbers, counted from 0.
INSTRUMENTS = {
    "celesta": 8, "glockenspiel": 9, "vibraphone": 11, "marimba": 12, "bells": 14,
    "pizzicato": 45, "harp": 46, "timpani": 47, "trombone": 57, "panpipe": 75,
    "kalimba": 108, "steel": 114, "woodblock": 115, "taiko": 116, "tom": 117,
}

_SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_HARMONICS = {
    "sine": {1: 1},
    "triangle": {n: (-1) ** (n // 2) / n**2 for n in range(1, 10, 2)},
}
_TABLE_SIZE = 4096
_FILTER_BLOCK = 32  # Samples for which a sweeping filter keeps its coefficients.
PLACEMENT_KEYS = {"at", "gain", "pitch", "repeat", "every", "scatter", "detune", "fade"}
_ENVELOPE_KEYS = {"length", "attack", "fall", "release", "tremolo"}
LAYER_KEYS = {
    "tone": _ENVELOPE_KEYS | {"wave", "vibrato", "bands", "q"},
    "noise": _ENVELOPE_KEYS | {"q"},
    "play": {"notes", "step", "length"},
    "use": set(),
}


class AudioError(Exception):
    """A mistake in a recipe or score, or a failure of the program that renders it."""


def run(*command):
    """Runs a program and returns all that it printed."""
    done = subprocess.run([str(word) for word in command], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, check=False)
    if done.returncode != 0:
        raise AudioError(f"{command[0]} failed: {done.stdout.strip()}")
    return done.stdout


def play_midi(midi, output, reverb):
    """Renders a MIDI file as raw stereo floats, including the ring of its last notes."""
    run("fluidsynth", "-niq", "-f", "/dev/null", "-r", RATE, "-R", int(reverb), "-C", 0,
        "-T", "raw", "-O", "float", "-F", output, SOUNDFONT, midi)


def mix(layers, seed):
    """Sums the layers. Each first peaks at 1, so `gain` alone sets their balance."""
    dice = random.Random(seed)
    total = []
    for layer in layers:
        samples = _resample(_source(layer, dice), layer.get("pitch", 0))
        samples = _repeat(samples, layer, dice)
        peak = max(map(abs, samples), default=0)
        if peak == 0:
            raise AudioError("a layer is silent")
        _add(total, samples, layer.get("at", 0), _amplitude(layer.get("gain", 0)) / peak)
    return total


def _source(layer, dice):
    if "use" in layer:
        return mix(layer["use"], dice.random())
    count = round(layer["length"] * RATE)
    if "play" in layer:
        return _shape(_phrase(layer, count), {"attack": 0, "release": layer["length"] / 3})
    if "tone" in layer:
        return _shape(_tone(layer, count), layer)
    white = [dice.random() - 0.5 for _ in range(count)]
    return _shape(_band_pass(white, layer["noise"], layer.get("q", 1)), layer)


def _amplitude(decibels):
    return 10 ** (decibels / 20)


def _note_number(name):
    match = re.fullmatch(r"([A-G])(#?)(\d)", name)
    if not match:
        raise AudioError(f"'{name}' is not a note such as C5 or F#4")
    return _SEMITONES[match[1]] + len(match[2]) + 12 * (int(match[3]) + 1)


def _hertz(pitch):
    return 440 * 2 ** ((_note_number(pitch) - 69) / 12) if isinstance(pitch, str) else pitch


def _glide(pitches, count):
    """Returns `count` frequencies that pass through the pitches at even intervals."""
    points = [_hertz(pitch) for pitch in (pitches if isinstance(pitches, list) else [pitches])]
    if len(points) == 1:
        return points * count
    span = math.ceil(count / (len(points) - 1))
    return [start * (end / start) ** (i / span)
            for start, end in zip(points, points[1:]) for i in range(span)][:count]


def _tone(layer, count):
    frequencies = _glide(layer["tone"], count)
    if "vibrato" in layer:
        rate, semitones = layer["vibrato"]
        frequencies = [frequency * 2 ** (semitones / 12 * math.sin(math.tau * rate * i / RATE))
                       for i, frequency in enumerate(frequencies)]
    table = _wave_table(layer.get("wave", "sine"))
    samples = []
    phase = 0.0
    for frequency in frequencies:
        samples.append(table[int(phase * _TABLE_SIZE) % _TABLE_SIZE])
        phase += frequency / RATE
    if "bands" not in layer:
        return samples
    bands = [_band_pass(samples, band, layer.get("q", 1)) for band in layer["bands"]]
    return list(map(sum, zip(*bands)))


def _wave_table(wave):
    phases = [i / _TABLE_SIZE for i in range(_TABLE_SIZE)]
    if wave == "saw":
        return [2 * phase - 1 for phase in phases]
    if wave not in _HARMONICS:
        raise AudioError(f"unknown wave '{wave}'")
    return [sum(weight * math.sin(math.tau * n * phase) for n, weight in _HARMONICS[wave].items())
            for phase in phases]


def _band_pass(samples, centres, q):
    """A state-variable filter, which stays stable while its centre moves."""
    output = []
    band_state = low_state = 0.0
    for block, centre in enumerate(_glide(centres, math.ceil(len(samples) / _FILTER_BLOCK))):
        g = math.tan(math.pi * centre / RATE)
        scale = 1 / (1 + g * (g + 1 / q))
        for sample in samples[block * _FILTER_BLOCK:(block + 1) * _FILTER_BLOCK]:
            band = scale * (band_state + g * (sample - low_state))
            band_state = 2 * band - band_state
            low_state += 2 * g * band
            output.append(band)
    return output


def _shape(samples, envelope):
    """Applies attack, fall, release and tremolo. The default ramps only prevent clicks."""
    count = len(samples)
    attack = min(count - 1, round(envelope.get("attack", 0.002) * RATE))
    release = min(count, round(envelope.get("release", 0.01) * RATE))
    decay = _amplitude(-envelope.get("fall", 0) / (count - attack))
    gains = [i / attack for i in range(attack)] + [decay**i for i in range(count - attack)]
    for i in range(release):
        gains[-1 - i] *= i / release
    if "tremolo" in envelope:
        rate, depth = envelope["tremolo"]
        gains = [gain * (1 - depth * math.sin(math.pi * rate * i / RATE) ** 2)
                 for i, gain in enumerate(gains)]
    return [sample * gain for sample, gain in zip(samples, gains)]


def _phrase(layer, count):
    with tempfile.TemporaryDirectory() as folder:
        midi, raw = Path(folder, "phrase.mid"), Path(folder, "phrase.f32")
        midi.write_bytes(_phrase_midi(layer))
        play_midi(midi, raw, reverb=False)
        stereo = array("f", raw.read_bytes())[:2 * count]
    return list(map(add, stereo[0::2], stereo[1::2]))


def _phrase_midi(layer):
    """One track at a tick to the millisecond; the last chord is held to the layer's end."""
    note_on, note_off, program_change, velocity, ticks_per_beat = 0x90, 0x80, 0xC0, 100, 500
    chords = [[_note_number(note) for note in chord.split("+")] for chord in layer["notes"].split()]
    step = round(layer.get("step", 0.1) * 1000)
    last = max(step, round(layer["length"] * 1000) - step * (len(chords) - 1))
    track = bytes([0, program_change, INSTRUMENTS[layer["play"]]])
    for index, chord in enumerate(chords):
        wait = last if index == len(chords) - 1 else step
        for note in chord:
            track += bytes([0, note_on, note, velocity])
        for note in chord:
            track += bytes([0x80 | wait >> 7, wait & 0x7F, note_off, note, 0])
            wait = 0
    track += b"\x00\xff\x2f\x00"
    return struct.pack(">4sIHHH4sI", b"MThd", 6, 0, 1, ticks_per_beat, b"MTrk", len(track)) + track


def _resample(samples, semitones):
    """Shifts the pitch as a tape would: higher is also shorter."""
    if semitones == 0:
        return samples
    speed = 2 ** (semitones / 12)
    places = (divmod(i * speed, 1) for i in range(int((len(samples) - 1) / speed)))
    return [samples[int(i)] * (1 - part) + samples[int(i) + 1] * part for i, part in places]


def _repeat(samples, layer, dice):
    copies = layer.get("repeat", 1)
    if copies == 1:
        return samples
    total = []
    for i in range(copies):
        start = i * layer["every"] + (dice.uniform(0, layer.get("scatter", 0)) if i else 0)
        copy = _resample(samples, dice.uniform(-1, 1) * layer.get("detune", 0))
        _add(total, copy, start, _amplitude(-layer.get("fade", 0) * i / (copies - 1)))
    return total


def _add(total, samples, seconds, gain):
    start = round(seconds * RATE)
    end = start + len(samples)
    total.extend([0.0] * (end - len(total)))
    total[start:end] = [old + new * gain for old, new in zip(total[start:end], samples)]
