#!/usr/bin/python3
"""Runs Orca with what it speaks written to a file, a line as it speaks it.

Usage: orca_speech_log.py LOG [DEBUG_LOG] -- [ORCA ARGUMENTS...]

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
    if "--" not in sys.argv[2:4]:
        print(__doc__, file=sys.stderr)
        return 2
    split = sys.argv.index("--", 2)
    # Orca's speech module makes its log (the logger "speech") on import;
    # the handler added here stays with it.
    handler = logging.FileHandler(sys.argv[1], mode="w", encoding="utf-8")
    handler.setFormatter(logging.Formatter("%(message)s"))
    speech = logging.getLogger("speech")
    speech.addHandler(handler)
    speech.setLevel(logging.INFO)
    if split == 3:
        sys.path.insert(0, "/usr/lib/python3/dist-packages")
        from orca import debug
        debug.debugLevel = debug.LEVEL_ALL
        debug.eventDebugLevel = debug.LEVEL_ALL
        debug.debugFile = open(sys.argv[2], "w", buffering=1, encoding="utf-8")
    sys.argv = [ORCA] + sys.argv[split + 1:]
    runpy.run_path(ORCA, run_name="__main__")
    return 0


if __name__ == "__main__":
    sys.exit(main())
