#!/usr/bin/env python3
"""The background track "sounds/bg.mp3": a 64-second cheerful loop made with sox.

The score is written below on an eighth-note grid (120 beats a minute, so one step is
0.25 s): a note name starts a note, "-" holds the one before, "." is a rest. Every part is
built by joining one clip per note, each exactly as long as its steps, so the loop is
exactly 256 steps long. The last two steps are silent in every part and each note dies away
inside its own steps, so the end meets the start in silence and the loop has no click.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402
import loudness  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
STEP = 0.25

# Four sections of eight bars (A, B, A with a new ending, C), 64 s in all, so a child
# hears the whole piece more than once in an activity only after a minute.
#            1 . 2 . 3 . 4 .   (one bar a line)
# A: C G Am F C G F/G C
MELODY_A = """
            C5 E5 G5 -  E5 -  G5 -
            D5 -  B4 -  D5 G5 -  .
            C5 E5 A5 -  G5 -  E5 -
            F5 -  A5 -  G5 F5 E5 D5
            E5 -  G5 -  C6 -  B5 A5
            G5 -  D5 -  G5 -  F5 -
            E5 F5 A5 -  D5 F5 B5 -
            C6 -  G5 E5 C5 -  .  .
"""
# B: Am F C G Am F D/G G
MELODY_B = """
            A4 -  C5 E5 A5 -  G5 E5
            F5 -  A5 -  F5 -  C5 -
            E5 -  G5 -  C6 -  G5 -
            D5 -  G5 -  B4 -  D5 -
            C5 E5 A5 -  B5 A5 G5 E5
            F5 -  C5 -  A4 -  C5 -
            D5 -  F5 A5 B5 -  D6 -
            B5 -  A5 -  G5 -  .  .
"""
# A': C G Am F C G F/G C, the ending turned upward
MELODY_A2 = """
            C5 E5 G5 -  E5 -  G5 -
            D5 -  B4 -  D5 G5 -  .
            C5 E5 A5 -  G5 -  E5 -
            F5 -  A5 -  G5 F5 E5 D5
            E5 G5 C6 -  G5 E5 C6 -
            B5 -  G5 -  D5 G5 B5 -
            A5 -  F5 -  B5 -  D6 -
            C6 -  -  -  C6 -  .  .
"""
# C: F C Dm G F C F/G C, calmer, longer notes
MELODY_C = """
            A5 -  -  -  F5 -  C5 -
            E5 -  -  -  G5 -  -  -
            F5 -  D5 -  A5 -  F5 -
            G5 -  -  -  B4 -  D5 -
            C6 -  A5 -  F5 -  A5 -
            G5 -  E5 -  C5 -  E5 -
            F5 -  A5 -  D5 -  B4 -
            C5 -  -  -  -  -  .  .
"""
MELODY = MELODY_A + MELODY_B + MELODY_A2 + MELODY_C
BASS_A = """
            C3 -  -  -  G2 -  -  -
            G2 -  -  -  D3 -  -  -
            A2 -  -  -  E3 -  -  -
            F2 -  -  -  C3 -  -  -
            C3 -  -  -  G2 -  -  -
            G2 -  -  -  D3 -  -  -
            F2 -  -  -  G2 -  -  -
            C3 -  -  -  C3 -  .  .
"""
BASS_B = """
            A2 -  -  -  E3 -  -  -
            F2 -  -  -  C3 -  -  -
            C3 -  -  -  G2 -  -  -
            G2 -  -  -  D3 -  -  -
            A2 -  -  -  E3 -  -  -
            F2 -  -  -  C3 -  -  -
            D3 -  -  -  G2 -  -  -
            G2 -  -  -  G2 -  .  .
"""
BASS_C = """
            F2 -  -  -  -  -  -  -
            C3 -  -  -  -  -  -  -
            D3 -  -  -  A2 -  -  -
            G2 -  -  -  D3 -  -  -
            F2 -  -  -  C3 -  -  -
            C3 -  -  -  G2 -  -  -
            F2 -  -  -  G2 -  -  -
            C3 -  -  -  C3 -  .  .
"""
BASS = BASS_A + BASS_B + BASS_A + BASS_C
CHORDS_A = ["C4 E4 G4", "B3 D4 G4", "C4 E4 A4", "C4 F4 A4",
            "C4 E4 G4", "B3 D4 G4", "C4 F4 A4|B3 D4 G4", "C4 E4 G4"]
CHORDS_B = ["C4 E4 A4", "C4 F4 A4", "C4 E4 G4", "B3 D4 G4",
            "C4 E4 A4", "C4 F4 A4", "D4 F4 A4|B3 D4 G4", "B3 D4 G4"]
CHORDS_C = ["C4 F4 A4", "C4 E4 G4", "D4 F4 A4", "B3 D4 G4",
            "C4 F4 A4", "C4 E4 G4", "C4 F4 A4|B3 D4 G4", "C4 E4 G4"]
CHORDS = CHORDS_A + CHORDS_B + CHORDS_A + CHORDS_C
BARS = len(CHORDS)
# Every section's last bar ends in two silent steps, so each section (and the loop) can
# follow the one before it without a click.
KICK_SNARE = " ".join((["k . s . k . s ."] * 7 + ["k . s . k . . ."]) * 3 +
                      ["k . . . s . . ."] * 7 + ["k . . . s . . ."])
HATS = " ".join(([". h . h . h . h"] * 7 + [". h . h . h . ."]) * 3 +
                ["h . h . h . h ."] * 7 + ["h . h . h . . ."])


def steps(score):
    return score.split()


def note_clip(s, kind, pitch, length):
    """One clip of exactly `length` seconds; the sound fades out inside it."""
    out = s.wav(kind)
    if pitch == ".":
        at.synth(out, length, "sine", 0, "vol", 0)
        return out
    if kind == "lead":
        at.synth(out, length, "pluck", pitch, "triangle", pitch, "remix", "-",
                 "fade", "q", 0.005, length, length * 0.8, "vol", 0.55, channels=2)
    elif kind == "bass":
        at.synth(out, length, "triangle", pitch, "fade", "q", 0.005, length, length * 0.7,
                 "vol", 0.8)
    elif kind == "chord":
        notes = pitch.split()
        words = [w for n in notes for w in ("pluck", n)]
        at.synth(out, length, *words, "remix", "-", "fade", "q", 0.003, length, 0.15,
                 "vol", 0.35, channels=len(notes))
    elif kind == "k":
        at.synth(out, length, "sine", "150-45", "fade", "q", 0.002, length, length * 0.8)
    elif kind == "s":
        at.synth(out, length, "whitenoise", "band", 1800, 1400, "fade", "q", 0.001, length,
                 length * 0.9, "vol", 0.35)
    elif kind == "h":
        at.synth(out, length, "whitenoise", "highpass", 7000, "fade", "q", 0.001, 0.06,
                 0.055, "pad", 0, length - 0.06, "vol", 0.18)
    return out


def part(s, kind, grid):
    """Joins the clips of one part; '-' lengthens the note before it."""
    clips, cur, n = [], None, 0
    for tok in grid + ["END"]:
        if tok == "-":
            n += 1
            continue
        if cur is not None:
            clips.append(note_clip(s, kind, cur, n * STEP))
        cur, n = tok, 1
    out = s.wav(kind + "-part")
    at.concat(out, clips)
    return out


def drums(s, grid):
    out = s.wav("drums")
    at.concat(out, [note_clip(s, t, t, STEP) for t in grid])
    return out


def chords_part(s):
    """Off-beat stabs: on the 'and' of every beat, the bar's chord (two for a split bar)."""
    clips = []
    for i, bar in enumerate(CHORDS):
        halves = bar.split("|")
        for beat in range(4):
            chord = halves[0] if len(halves) == 1 or beat < 2 else halves[1]
            last = i % 8 == 7 and beat == 3  # a section's last step is silent
            clips.append(note_clip(s, "rest", ".", STEP))
            clips.append(note_clip(s, "rest", ".", STEP) if last else
                         note_clip(s, "chord", chord, STEP))
    out = s.wav("chords-part")
    at.concat(out, clips)
    return out


def main(out_root):
    at.need("sox", "ffmpeg", "ffprobe", "lame", packages="sox ffmpeg lame")
    total = BARS * 8
    for name, grid in (("melody", steps(MELODY)), ("bass", steps(BASS)),
                       ("kick/snare", steps(KICK_SNARE)), ("hats", steps(HATS))):
        if len(grid) != total:
            sys.exit(f"make_music: {name} has {len(grid)} steps, not {total}")
    with at.Scratch() as s:
        parts = [part(s, "lead", steps(MELODY)), part(s, "bass", steps(BASS)),
                 chords_part(s), drums(s, steps(KICK_SNARE)), drums(s, steps(HATS))]
        wav = s.wav("bg")
        at.mix(wav, parts, "norm", -1.5)
        # Well under the voices, so every word is heard over it.
        loudness.encode_levelled(wav, os.path.join(out_root, "sounds", "bg.mp3"),
                                 loudness.MUSIC_LUFS, kbps=96)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
