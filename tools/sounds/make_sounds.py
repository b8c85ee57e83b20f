#!/usr/bin/env python3
"""Writes the driving sounds as small 16-bit mono WAVs in
content/resources/sound/: the engine's loop (played faster as the engine
revs), the crash thump and the parked chime. They are synthesised here, from
sine partials and a seeded noise, so running it again writes the same bytes.

    python3 tools/sounds/make_sounds.py
"""
import math
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "resources", "sound")
# The desktop mixer runs at 44.1 kHz: clips at that rate play sample for sample at pitch 1.
RATE = 44100


class Noise:
    """A small xorshift generator: the same noise on every machine. Each
    sound uses its own shift triple, so no two share a stretch of noise."""

    def __init__(self, seed, shifts):
        self.state = seed
        self.shifts = shifts

    def next(self):
        a, b, c = self.shifts
        x = self.state
        x ^= (x << a) & 0xFFFFFFFF
        x ^= x >> b
        x ^= (x << c) & 0xFFFFFFFF
        self.state = x
        return x / 0x7FFFFFFF - 1.0


def write(name, samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(header + fmt + b"data" + struct.pack("<I", len(data)) + data)


def engine():
    """A loop of a whole number of firing cycles, so that it joins without a
    click: a 90 Hz firing note with its harmonics and a little rasp."""
    base = 90.0
    cycles = 45
    n = int(round(RATE * cycles / base))
    partials = [(1, 0.55), (2, 0.3), (3, 0.18), (4, 0.1), (6, 0.05)]
    noise = Noise(7, (13, 17, 5))
    out = []
    for i in range(n):
        t = i / RATE
        phase = 2 * math.pi * base * t
        s = sum(a * math.sin(k * phase) for k, a in partials)
        # Each firing pulse carries a short burst of rasp.
        s += 0.06 * noise.next() * max(0.0, math.cos(phase)) ** 8
        out.append(0.5 * s)
    return out


def crash():
    """A crunch of noise over a falling low thump, dying away in 0.4 s."""
    n = int(RATE * 0.4)
    noise = Noise(11, (5, 9, 7))
    out = []
    low = 0.0
    for i in range(n):
        t = i / RATE
        f = 70.0 + 60.0 * math.exp(-t * 12)
        thump = math.sin(2 * math.pi * f * t) * math.exp(-t * 9)
        white = noise.next()
        low += (white - low) * 0.25
        crunch = (0.6 * white + 0.4 * low) * math.exp(-t * 14)
        out.append(0.45 * thump + 0.75 * crunch)
    return out


def parked():
    """Two bell tones, a fifth apart, the second a little later."""
    n = int(RATE * 0.9)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for start, f in ((0.0, 1046.5), (0.18, 1568.0)):
            if t >= start:
                u = t - start
                env = math.exp(-u * 5) * min(1.0, u * 200)
                s += env * (0.6 * math.sin(2 * math.pi * f * u) + 0.15 * math.sin(2 * math.pi * 2 * f * u))
        out.append(0.5 * s)
    return out


def main():
    write("engine.wav", engine())
    write("crash.wav", crash())
    write("parked.wav", parked())


if __name__ == "__main__":
    main()
