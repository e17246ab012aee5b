#!/usr/bin/env python3
"""Runs every scene generator in tools/scenes/screens/ and writes its scene files.

A generator is a module with a function files() returning {path: scene}; a path is
relative to the repository (normally "assets/scenes/<name>.csb" or
"assets/Armatures/<name>.csb").
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import parts  # noqa: E402


def main(repo):
    folder = os.path.join(HERE, "screens")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py"):
            continue
        spec = importlib.util.spec_from_file_location(name[:-3], os.path.join(folder, name))
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        for path, data in sorted(mod.files().items()):
            parts.write(os.path.join(repo, path), data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else REPO)
