"""EBU R128 loudness of a sound file with ffmpeg's ebur128 filter, and levelling to a target.

Every figure is measured on the decoded file as the game plays it (an MP3 is decoded first),
so what the levelling aims at is what the child hears.

- integrated (LUFS): the programme loudness of a voice line or of the music.
- momentary_max (LUFS): the loudest 400 ms window; the one figure that means something for a
  tap or a pop shorter than the 400 ms blocks the integrated figure is gated on. The clip is
  measured with half a second of silence before and after it, so every window that holds a
  part of it is counted.
- true_peak (dBTP): the peak between samples (4x oversampled), which an MP3 decoder may reach
  even when no sample does.
"""
import os
import re
import subprocess
import tempfile

FFMPEG = "ffmpeg"

# The game's levels. Every voice line at one loudness; the music well under it, so words are
# heard over it; an effect's loudest moment a little under the voices' typical loudest moment
# (about 3 LU over their integrated loudness), so a tap never startles and never drowns a word.
VOICE_LUFS = -18.0
MUSIC_LUFS = -28.0
EFFECT_MOMENTARY_LUFS = -19.0
TRUE_PEAK = -1.0


def _run(args):
    r = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise SystemExit(f"failed ({r.returncode}): {' '.join(args)}\n{r.stderr[-2000:]}")
    return r.stderr


def measure(path):
    """{'integrated', 'momentary_max', 'true_peak', 'seconds'} of one file."""
    with tempfile.TemporaryDirectory(prefix="wb-loud-") as d:
        log = os.path.join(d, "m.txt")
        err = _run([FFMPEG, "-hide_banner", "-nostats", "-i", path, "-af",
                    "aresample=48000,adelay=500,apad=pad_dur=0.5,"
                    "ebur128=peak=true:metadata=1,"
                    f"ametadata=mode=print:key=lavfi.r128.M:file={log}",
                    "-f", "null", "-"])
        with open(log, encoding="utf-8") as f:
            momentary = [float(v) for v in re.findall(r"lavfi\.r128\.M=(-?[\d.]+|-inf)", f.read())
                         if v != "-inf"]
    summary = err[err.rfind("Summary:"):]
    integrated = float(re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary).group(1))
    peak = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary).group(1)
    return {
        "integrated": integrated,
        "momentary_max": max(momentary) if momentary else float("-inf"),
        "true_peak": float(peak),
        "seconds": duration(path),
    }


def duration(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration",
                          "-of", "default=nw=1:nk=1", path], capture_output=True, text=True)
    try:
        return float(out.stdout.strip())
    except ValueError:
        return 0.0


def level(wav, out_wav, gain_db, peak_limit_db):
    """out = wav amplified by gain_db, its peaks held under peak_limit_db by a limiter
    (look-ahead, so speech keeps its shape; only the few loudest peaks are touched)."""
    limit = 10 ** (peak_limit_db / 20)
    _run([FFMPEG, "-hide_banner", "-nostats", "-y", "-i", wav, "-af",
          f"volume={gain_db:.3f}dB,"
          f"alimiter=limit={limit:.5f}:level_in=1:level_out=1:attack=2:release=40:level=0:latency=1",
          "-ar", "44100", "-ac", "1", "-c:a", "pcm_s16le", out_wav])


def encode_levelled(wav, mp3, target, key="integrated", kbps=64, pad=None, peak=TRUE_PEAK):
    """Encodes wav to mp3 with its `key` figure at target and its true peak under `peak`,
    both measured on the decoded MP3, correcting the gain until it is within 0.3 LU.
    pad: (before, after) seconds of silence around it. Returns the last measure."""
    import audiotools as at
    gain = target - measure(wav)[key]
    limit = peak - 1.5  # the limiter sees samples; the decoder's peaks between them go higher
    with at.Scratch() as s:
        for _ in range(5):
            levelled = s.wav("levelled")
            level(wav, levelled, gain, limit)
            if pad:
                padded = s.wav("padded")
                at.sox(levelled, padded, "pad", *pad)
                levelled = padded
            at.encode_mp3(levelled, mp3, kbps=kbps)
            m = measure(mp3)
            if m["true_peak"] > peak:
                limit -= m["true_peak"] - peak + 0.1
                continue
            if abs(m[key] - target) <= 0.3:
                break
            gain += target - m[key]
    return m
