#!/usr/bin/python3
"""Runs Orca with what it speaks written to a file, a line as it speaks it.

Usage: orca_speech_log.py LOG [ORCA ARGUMENTS...]

Orca keeps its speech log ("SPEECH OUTPUT: '...'") in memory for its own
regression tests; its --debug-file is written in blocks, so a test that
waits for a phrase would wait for the buffer. Here the log gets a file
handler of its own, flushed after each line, and Orca's own program
(/usr/bin/orca) then runs as usual.
"""
import logging
import runpy
import sys

ORCA = "/usr/bin/orca"


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    # Orca's speech module makes its log (the logger "speech") on import;
    # the handler added here stays with it.
    handler = logging.FileHandler(sys.argv[1], mode="w", encoding="utf-8")
    handler.setFormatter(logging.Formatter("%(message)s"))
    speech = logging.getLogger("speech")
    speech.addHandler(handler)
    speech.setLevel(logging.INFO)
    sys.argv = [ORCA] + sys.argv[2:]
    runpy.run_path(ORCA, run_name="__main__")
    return 0


if __name__ == "__main__":
    sys.exit(main())
