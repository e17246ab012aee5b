#!/usr/bin/env python3
"""Speaks every line of lines.tsv (and each lines-<screen>.tsv beside it) with festival's HTS
voice, shapes it into the speaker's voice, brings it to one loudness and encodes it with lame.

    tools/voices/make_voices.py [ASSETS] [--only SUBSTRING]

- Words the voice says badly are spelled out in lexicon.scm beside this file.
- The mother speaks with the voice as it is. A child's voice is the same voice with a
  shorter vocal tract and a higher pitch: resampling raises pitch and formants together by a
  small factor (a child's formants sit higher than a woman's, but only by some 5 to 15 %);
  the rest of the pitch rise is made with formants kept (rubberband -F), so the vowels keep
  their shape. Raising everything by the whole pitch factor (sox's pitch) squeaks and was
  hardly understood.
- Every line is brought to VOICE_LUFS (EBU R128 integrated) under a true-peak limit,
  measured on the decoded MP3 as the game plays it, and corrected until it is within
  0.3 LU; peak normalisation would leave quiet lines quiet.
Needs the Debian packages festival festvox-us-slt-hts sox rubberband-cli ffmpeg lame.
"""
import csv
import concurrent.futures
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
import audiotools as at  # noqa: E402
import loudness  # noqa: E402

VOICE = "voice_cmu_us_slt_arctic_hts"
LEXICON = os.path.join(HERE, "lexicon.scm")


class Speaker:
    def __init__(self, formant=1.0, pitch=0.0, tempo=1.0):
        self.formant = formant  # resampling factor: pitch and formants together
        self.pitch = pitch      # the whole pitch rise in semitones
        self.tempo = tempo      # the whole speed of speech against the voice's own

    def shape(self, raw, out, s):
        if self.formant == 1.0 and self.pitch == 0.0 and self.tempo == 1.0:
            at.sox(raw, "-r", at.RATE, "-c", 1, "-b", 16, out)
            return
        resampled = s.wav("resampled")
        at.sox(raw, "-r", at.RATE, "-c", 1, "-b", 16, resampled, "speed", self.formant)
        kept = self.pitch - 12 * math.log2(self.formant)
        at.run(["rubberband", "--fine", "--formant", "--quiet", "--pitch", f"{kept:.3f}",
                "--tempo", f"{self.tempo / self.formant:.4f}", resampled, out])


SPEAKERS = {
    "mom": Speaker(),
    # A little slower than the voice: short, clear words for small listeners.
    "girl": Speaker(formant=1.04, pitch=4.5, tempo=0.95),
    "boy": Speaker(formant=1.04, pitch=3.0, tempo=0.95),
}


def read_lines(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = [r for r in f if r.strip() and not r.startswith("#")]
    return list(csv.DictReader(rows, delimiter="\t"))


def read_all_lines():
    # lines.tsv and any lines-<screen>.tsv beside it, so screens keep tables of their own.
    lines = []
    for fn in sorted(os.listdir(HERE)):
        if fn == "lines.tsv" or (fn.startswith("lines-") and fn.endswith(".tsv")):
            lines += read_lines(os.path.join(HERE, fn))
    return lines


def scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def speak_all(texts, wavs, s):
    """One festival run for every line (loading the voice takes longer than a line)."""
    script = s.wav("lines") + ".scm"
    with open(script, "w", encoding="utf-8") as f:
        f.write(f"({VOICE})\n")
        for text, wav in zip(texts, wavs):
            f.write(f"(utt.save.wave (utt.synth (Utterance Text {scheme_string(text)})) "
                    f"{scheme_string(wav)} 'riff)\n")
    r = subprocess.run(["festival", "--batch", LEXICON, script], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, text=True)
    missing = [w for w in wavs if not os.path.exists(w)]
    if r.returncode != 0 or missing:
        sys.exit(f"festival failed ({len(missing)} lines unspoken):\n{r.stdout[-2000:]}")


def make_line(row, raw, out_root, s):
    speaker = SPEAKERS[row["speaker"].strip()]
    # An optional fourth column "tight" cuts festival's leading silence, for a line that
    # must be heard whole before the next one stops it.
    if (row.get("trim") or "").strip() == "tight":
        trimmed = s.wav("trimmed")
        at.sox(raw, trimmed, "silence", 1, 0.01, "0.5%")
        raw = trimmed
    shaped = s.wav("voice")
    speaker.shape(raw, shaped, s)
    return loudness.encode_levelled(shaped, os.path.join(out_root, row["file"]),
                                    loudness.VOICE_LUFS, pad=(0.05, 0.1))


def main(argv):
    only = None
    if "--only" in argv:
        only = argv[argv.index("--only") + 1]
        argv = [a for a in argv if a not in ("--only", only)]
    out_root = argv[0] if argv else os.path.join(HERE, "..", "..", "assets")
    at.need("festival", "sox", "rubberband", "ffmpeg", "ffprobe", "lame",
            packages="festival festvox-us-slt-hts sox rubberband-cli ffmpeg lame")
    lines = [r for r in read_all_lines() if only is None or only in r["file"]]
    for row in lines:
        if row["speaker"].strip() not in SPEAKERS:
            sys.exit(f"lines: unknown speaker '{row['speaker']}' for {row['file']} "
                     f"(known: {', '.join(SPEAKERS)})")
    with at.Scratch() as s:
        raws = [s.wav("raw") for _ in lines]
        speak_all([r["text"].strip() for r in lines], raws, s)
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            done = list(pool.map(lambda job: make_line(job[0], job[1], out_root, s),
                                 zip(lines, raws)))
    for row, m in zip(lines, done):
        print(f"  {row['file']}: {m['integrated']:.1f} LUFS, {m['true_peak']:.1f} dBTP, "
              f"{m['seconds']:.1f} s")


if __name__ == "__main__":
    main(sys.argv[1:])
