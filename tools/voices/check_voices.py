#!/usr/bin/env python3
"""Listens to every voice line the way a machine can: an offline recogniser (pocketsphinx with
its adult en-us model) writes down what it hears, and ffmpeg's EBU R128 meter measures how
loud it is. Prints one table per speaker, then the music and the effects against the voices.

    tools/voices/check_voices.py [ASSETS] [--lines]     (ASSETS defaults to assets/)

A child's voice is recognised with the recogniser's vocal-tract warp (frequencies scaled down
by WARP[speaker]), as a recogniser tuned for children would. Word error is counted over all
of a speaker's words (substitutions, insertions and deletions against the table's text).
The figures this run must show, and which it marks "over" when they do not hold:
at most 35 % word error per speaker, the voices' loudness within 2 LU, the music at least
6 LU under the quietest voice and no effect's loudest moment above the voices' loudest.
Run it whenever the voices are made; its table goes into docs/assets.md. Needs the Debian
packages pocketsphinx pocketsphinx-en-us ffmpeg.
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, HERE)
import loudness  # noqa: E402
import audiotools as at  # noqa: E402
import make_voices  # noqa: E402
from make_voices import read_all_lines  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
# inverse_linear warp: the recogniser hears frequency f as f / WARP. 1.3 is where the girl's
# lines came out as well understood as the same words in the mother's voice (a sweep from
# 1.1 to 1.4 over every girl line; without the warp the adult model hears a child badly).
WARP = {"girl": 1.3, "boy": 1.3}
MAX_WER = 35.0
MAX_SPREAD = 2.0
MIN_MUSIC_GAP = 6.0
LONG_LINE = 4.0  # seconds: more than a child hears in one breath


# Words the recogniser's dictionary lacks, as the dictionary words it can answer with.
SPELLED = {"wobblebee": "wobble bee"}


def words(text):
    found = re.findall(r"[a-z']+", text.lower().replace("\u2019", "'"))
    return [w for f in found for w in SPELLED.get(f, f).split()]


def edit_distance(ref, hyp):
    prev = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        cur = [i]
        for j, h in enumerate(hyp, 1):
            cur.append(min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (r != h)))
        prev = cur
    return prev[-1]


def recognise(path, warp=None):
    with tempfile.TemporaryDirectory(prefix="wb-asr-") as d:
        wav = os.path.join(d, "in.wav")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", path, "-ar", "16000", "-ac", "1",
                        "-c:a", "pcm_s16le", wav], check=True)
        args = ["pocketsphinx_continuous", "-infile", wav, "-hmm", os.path.join(MODEL, "en-us"),
                "-lm", os.path.join(MODEL, "en-us.lm.bin"),
                "-dict", os.path.join(MODEL, "cmudict-en-us.dict"), "-logfn", "/dev/null"]
        if warp:
            args += ["-warp_type", "inverse_linear", "-warp_params", str(warp)]
        out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return " ".join(line.strip() for line in out.splitlines() if line.strip())


def plain_voice_error(items, s):
    """Word error of the same words spoken by the plain voice (the mother's): how hard the
    words themselves are for the recogniser, apart from the child's voice."""
    texts = [" ".join(ref) for _, ref, _, _ in items]
    raws = [s.wav("raw") for _ in texts]
    make_voices.speak_all(texts, raws, s)
    errors = 0
    for (_, ref, _, _), raw in zip(items, raws):
        mp3 = raw[:-4] + ".mp3"
        loudness.encode_levelled(raw, mp3, loudness.VOICE_LUFS, pad=(0.05, 0.1))
        errors += edit_distance(ref, words(recognise(mp3)))
    return 100.0 * errors / max(sum(len(ref) for _, ref, _, _ in items), 1)


def table(title, head, rows):
    print(f"\n{title}")
    print("| " + " | ".join(head) + " |")
    print("|" + "|".join(" --- " for _ in head) + "|")
    for r in rows:
        print("| " + " | ".join(str(c) for c in r) + " |")


def effect_files(assets):
    """Every sound under assets/sounds that is neither a voice line nor the music."""
    voices = {os.path.normpath(os.path.join(assets, r["file"])) for r in read_all_lines()}
    music = os.path.normpath(os.path.join(assets, "sounds", "bg.mp3"))
    found = []
    for root, _, files in os.walk(os.path.join(assets, "sounds")):
        for fn in sorted(files):
            p = os.path.normpath(os.path.join(root, fn))
            if fn.endswith(".mp3") and p not in voices and p != music:
                found.append(p)
    return sorted(found)


def main(argv):
    show_lines = "--lines" in argv
    for a in argv:
        if a.startswith("--warp="):  # trying another warp: --warp=1.3
            for k in WARP:
                WARP[k] = float(a.split("=", 1)[1])
    rest = [a for a in argv if not a.startswith("--")]
    assets = rest[0] if rest else os.path.join(HERE, "..", "..", "assets")
    at.need("pocketsphinx_continuous", "festival", "ffmpeg", "ffprobe", "lame", "sox", "rubberband",
            packages="pocketsphinx pocketsphinx-en-us festival festvox-us-slt-hts ffmpeg lame sox rubberband-cli")
    lines = read_all_lines()
    by_speaker = {}
    for row in lines:
        path = os.path.join(assets, row["file"])
        if not os.path.exists(path):
            print(f"missing: {row['file']}", file=sys.stderr)
            continue
        speaker = row["speaker"].strip()
        ref = words(row["text"])
        hyp = words(recognise(path, WARP.get(speaker)))
        m = loudness.measure(path)
        by_speaker.setdefault(speaker, []).append((row["file"], ref, hyp, m))

    failures = []
    summary = []
    all_i, all_m = [], []
    for speaker, items in by_speaker.items():
        errors = sum(edit_distance(ref, hyp) for _, ref, hyp, _ in items)
        total = sum(len(ref) for _, ref, _, _ in items)
        wer = 100.0 * errors / max(total, 1)
        ints = [m["integrated"] for *_, m in items]
        all_i += ints
        all_m += [m["momentary_max"] for *_, m in items]
        peak = max(m["true_peak"] for *_, m in items)
        longest = max(m["seconds"] for *_, m in items)
        for f, _, _, m in items:
            if m["seconds"] > LONG_LINE:
                print(f"long line ({m['seconds']:.1f} s, split or shorten it): {f}")
        if speaker in WARP:
            with at.Scratch() as s:
                plain = f"{plain_voice_error(items, s):.1f} %"
        else:
            plain = "-"
        summary.append([speaker, len(items), f"{wer:.1f} %" + (" over" if wer > MAX_WER else ""),
                        WARP.get(speaker, "-"), plain, f"{min(ints):.1f} .. {max(ints):.1f}",
                        f"{peak:.1f}", f"{longest:.1f}"])
        if wer > MAX_WER:
            failures.append(f"{speaker}: word error {wer:.1f} %")
        if show_lines:
            table(f"{speaker}: line by line", ["file", "LUFS", "dBTP", "s", "heard"],
                  [[f, f"{m['integrated']:.1f}", f"{m['true_peak']:.1f}", f"{m['seconds']:.1f}",
                    " ".join(h) if h != r else "(every word)"] for f, r, h, m in items])
    table("voices", ["speaker", "lines", "word error", "warp", "same words, plain voice",
                     "LUFS (min .. max)",
                     "true peak max (dBTP)", "longest (s)"], summary)
    spread = max(all_i) - min(all_i)
    print(f"\nvoices: {min(all_i):.1f} .. {max(all_i):.1f} LUFS, spread {spread:.1f} LU"
          + (" over" if spread > MAX_SPREAD else "") +
          f"; loudest moment of any voice {max(all_m):.1f} LUFS")
    if spread > MAX_SPREAD:
        failures.append(f"voices spread {spread:.1f} LU")

    music = os.path.join(assets, "sounds", "bg.mp3")
    if os.path.exists(music):
        mm = loudness.measure(music)
        gap = min(all_i) - mm["integrated"]
        print(f"music sounds/bg.mp3: {mm['integrated']:.1f} LUFS, {gap:.1f} LU under the "
              "quietest voice" + (" over" if gap < MIN_MUSIC_GAP else ""))
        if gap < MIN_MUSIC_GAP:
            failures.append(f"music only {gap:.1f} LU under the voices")

    rows = []
    voice_top = max(all_m)
    for p in effect_files(assets):
        m = loudness.measure(p)
        over = m["momentary_max"] > voice_top
        if over:
            failures.append(f"{os.path.relpath(p, assets)} louder than the voices")
        rows.append([os.path.relpath(p, assets), f"{m['seconds']:.2f}",
                     f"{m['momentary_max']:.1f}" + (" over" if over else ""),
                     f"{m['true_peak']:.1f}"])
    table("effects (loudest 400 ms, against the voices' loudest moment "
          f"{voice_top:.1f} LUFS)", ["file", "s", "LUFS max", "dBTP"], rows)
    if failures:
        print("\nnot met: " + "; ".join(failures))
        return 1
    print("\nall met")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
