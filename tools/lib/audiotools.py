"""Small helpers around sox, festival and lame shared by the sound generators.

Every sox call runs with -R (repeatable: fixed seeds for noise and dither) so the same
recipe gives the same bytes on every run.
"""
import os
import subprocess
import tempfile
import threading

RATE = 44100


def need(*tools, packages=""):
    """Stops with the install line when a program the generator runs is missing."""
    import shutil
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise SystemExit(f"missing {' '.join(missing)}; as root: apt-get install {packages}")


def run(args):
    r = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise SystemExit(f"failed ({r.returncode}): {' '.join(args)}\n{r.stderr}")


def sox(*args):
    """sox with repeatable randomness; quiet, fails loudly on error."""
    run(["sox", "-R", "-V1", *[str(a) for a in args]])


def synth(out, seconds, *effects, channels=1):
    """A 16-bit clip made by sox's synth; effects are sox words after 'synth'. With more
    than one channel each waveform gets its own (mix them down with 'remix -')."""
    sox("-r", RATE, "-c", channels, "-n", "-b", 16, out, "synth", seconds, *effects)


def mix(out, inputs, *effects):
    """Mixes wav files (each may start with its own pad) into one."""
    if len(inputs) == 1:
        sox(inputs[0], out, *effects)
    else:
        sox("-m", *inputs, out, *effects)


def concat(out, inputs, *effects):
    sox(*inputs, out, *effects)


def encode_mp3(wav, mp3, kbps=64):
    """Mono MP3 with lame; no ID3 tag and no replay-gain scan so bytes stay stable."""
    os.makedirs(os.path.dirname(mp3), exist_ok=True)
    run(["lame", "--quiet", "-m", "m", "-b", str(kbps), "--cbr", "-q", "2",
         "--noreplaygain", wav, mp3])


class Scratch:
    """A temporary folder for intermediate wav files."""

    def __enter__(self):
        self._dir = tempfile.TemporaryDirectory(prefix="wb-audio-")
        self.n = 0
        self._lock = threading.Lock()  # generators may fill it from several threads
        return self

    def __exit__(self, *exc):
        self._dir.cleanup()

    def wav(self, stem="clip"):
        with self._lock:
            self.n += 1
            n = self.n
        return os.path.join(self._dir.name, f"{n:04d}-{stem}.wav")
