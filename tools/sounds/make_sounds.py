#!/usr/bin/env python3
"""Writes the game's sounds as small 16-bit mono WAVs in
content/resources/sound/: the engine's loop (played faster as the engine
revs), the tyres' squeal loop, the crash thump, the parked chime, the
checkpoint ping, the button click, the horn, the win jingle and the menu's
music loop. They are synthesised here, from sine partials and a seeded noise,
so running it again writes the same bytes.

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


def write(name, samples, rate=RATE):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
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


def skid():
    """A loop of tyre squeal: a wavering 1.1 kHz whistle over band-limited
    hiss, a whole number of waver cycles long so that it joins cleanly."""
    n = int(RATE * 0.5)
    noise = Noise(23, (3, 11, 13))
    out = []
    low = band = 0.0
    for i in range(n):
        t = i / RATE
        f = 1100.0 + 60.0 * math.sin(2 * math.pi * 8 * t)
        whistle = math.sin(2 * math.pi * f * t + 0.3 * math.sin(2 * math.pi * 4 * t))
        white = noise.next()
        low += (white - low) * 0.3
        band += ((white - low) - band) * 0.5
        out.append(0.35 * whistle + 0.35 * band)
    # Ends where it starts: fade the last hundredth into the first samples.
    k = int(RATE * 0.01)
    for i in range(k):
        w = i / k
        out[n - k + i] = out[n - k + i] * (1 - w) + out[i] * w
    return out


def bell(t, f, start=0.0, decay=6.0):
    """One struck tone with its octave, from `start` seconds on."""
    if t < start:
        return 0.0
    u = t - start
    env = math.exp(-u * decay) * min(1.0, u * 300)
    return env * (0.6 * math.sin(2 * math.pi * f * u) + 0.15 * math.sin(2 * math.pi * 2 * f * u))


def checkpoint(rate=22050):
    """A short rising ping, 0.23 s."""
    return [0.55 * (bell(i / rate, 1318.5, 0.0, 14) + bell(i / rate, 1760.0, 0.06, 14))
            for i in range(int(rate * 0.23))]


def click(rate=11025):
    """A dry tick, 0.06 s."""
    noise = Noise(29, (7, 9, 8))
    out = []
    for i in range(int(rate * 0.06)):
        t = i / rate
        out.append(math.exp(-t * 90) * (0.5 * math.sin(2 * math.pi * 1900 * t) + 0.25 * noise.next()))
    return out


def horn(rate=22050):
    """Two reedy notes a third apart, held 0.4 s."""
    out = []
    n = int(rate * 0.4)
    for i in range(n):
        t = i / rate
        env = min(1.0, t * 60) * min(1.0, (n - i) / (rate * 0.03))
        s = 0.0
        for f in (415.3, 523.3):
            ph = 2 * math.pi * f * t
            s += math.sin(ph) + 0.4 * math.sin(2 * ph) + 0.25 * math.sin(3 * ph)
        out.append(0.22 * env * s)
    return out


def win(rate=11025):
    """An arpeggio up a major chord, 0.6 s."""
    notes = ((0.0, 523.3), (0.12, 659.3), (0.24, 784.0), (0.36, 1046.5))
    return [0.4 * sum(bell(i / rate, f, s, 7) for s, f in notes) for i in range(int(rate * 0.6))]


def music(rate=11025):
    """A 2 s loop: a soft pad on two chords under a plucked line, every
    note ending inside the loop so that it joins cleanly."""
    out = []
    n = int(rate * 2.0)
    line = [(0.0, 392.0), (0.25, 440.0), (0.5, 523.3), (0.75, 440.0),
            (1.0, 349.2), (1.25, 392.0), (1.5, 440.0), (1.75, 392.0)]
    for i in range(n):
        t = i / rate
        chord = (261.6, 329.6, 392.0) if t < 1.0 else (220.0, 261.6, 349.2)
        local = t % 1.0
        pad_env = math.sin(math.pi * local) ** 2
        pad = sum(math.sin(2 * math.pi * f * t) for f in chord) / 3
        pluck = 0.0
        for start, f in line:
            if start <= t < start + 0.25:
                u = t - start
                pluck += math.exp(-u * 12) * math.sin(2 * math.pi * f * u) * min(1.0, u * 400)
        out.append(0.25 * pad_env * pad + 0.3 * pluck)
    return out


def main():
    write("engine.wav", engine())
    write("skid.wav", skid())
    write("crash.wav", crash())
    write("parked.wav", parked())
    write("checkpoint.wav", checkpoint(), 22050)
    write("click.wav", click(), 11025)
    write("horn.wav", horn(), 22050)
    write("win.wav", win(), 11025)
    write("bgmusic.wav", music(), 11025)


if __name__ == "__main__":
    main()
