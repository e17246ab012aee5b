#!/usr/bin/env python3
"""Speaks every line of lines.tsv with festival's HTS voice and encodes it with lame.

The mother speaks with the voice as it is; a child's line is raised in pitch and sped up a
little with sox. Each file gets a short silence at both ends so it never starts clipped.
"""
import csv
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import audiotools as at  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
VOICE = "(voice_cmu_us_slt_arctic_hts)"

# sox effects per speaker: pitch in cents, tempo factor.
SPEAKERS = {
    "mom": [],
    "girl": ["pitch", 450, "tempo", "-s", 1.08],
    "boy": ["pitch", 300, "tempo", "-s", 1.08],
}


def read_lines(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = [r for r in f if r.strip() and not r.startswith("#")]
    return list(csv.DictReader(rows, delimiter="\t"))


def speak(text, wav):
    txt = wav + ".txt"
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    subprocess.run(["text2wave", "-eval", VOICE, txt, "-o", wav], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def main(out_root):
    # lines.tsv and any lines-<screen>.tsv beside it, so screens keep tables of their own.
    lines = []
    for fn in sorted(os.listdir(HERE)):
        if fn == "lines.tsv" or (fn.startswith("lines-") and fn.endswith(".tsv")):
            lines += read_lines(os.path.join(HERE, fn))
    with at.Scratch() as s:
        for row in lines:
            speaker = row["speaker"].strip()
            if speaker not in SPEAKERS:
                sys.exit(f"lines.tsv: unknown speaker '{speaker}' for {row['file']}")
            raw = s.wav("raw")
            speak(row["text"].strip(), raw)
            shaped = s.wav("voice")
            # An optional fourth column "tight" cuts festival's leading silence, for a
            # line that must be heard whole before the next one stops it.
            tight = ["silence", 1, 0.01, "0.5%"] if (row.get("trim") or "").strip() == "tight" else []
            at.sox(raw, "-r", at.RATE, "-c", 1, "-b", 16, shaped, *tight, *SPEAKERS[speaker],
                   "norm", -1, "pad", 0.05, 0.1)
            at.encode_mp3(shaped, os.path.join(out_root, row["file"]), kbps=64)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
