"""A large generated capture for ravlin: many lines of every kind pass
through the fast paths of the line tests and of the text streams (blocks
of many lines, lines split across blocks, long lines read in pieces).

The capture is made at test time by bench/make_capture.py, whose output for
a given size and seed never changes; the reload file is checked by its
SHA-256, taken once from a run whose output was checked against the
commands the generator expects, and, when it differs, against those
commands to show where.
"""

import hashlib
import os
import sys

from harness import Case, dos, first_difference

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))

import make_capture  # noqa: E402

LINES = 200_000
SEED = 1
CAPTURE_SHA256 = "f7883be13e7f7e672bd7a9a30622ad89e19cdddb5062aba33ecd4fe890d98162"
RELOAD_SHA256 = "bcf8c9c08a326e3c41f7e79aeed59e79666b9fd4a5bfdf9fea83603a2a74b9f7"
RECORDS_READ = 186_589
RECORDS_CONVERTED = 158_350


def cases(settings):
    capture, expected, read, converted = make_capture.generate(LINES, SEED)
    if hashlib.sha256(capture).hexdigest() != CAPTURE_SHA256:
        raise SystemExit("bench/make_capture.py no longer writes the capture this table "
                         "was made for: take the digests and counts again")
    assert (read, converted) == (RECORDS_READ, RECORDS_CONVERTED)

    def reload_file(found):
        if hashlib.sha256(found).hexdigest() == RELOAD_SHA256:
            return None
        return "SHA-256 differs; against the generator's commands: " + (
            first_difference(expected, found) if found != expected else "the same")

    return [Case(f"a generated capture of {LINES:,} lines", ["cap.txt", "reload.txt"],
                 files={"cap.txt": capture},
                 stdout=dos("Input File: cap.txt, Output File: reload.txt\n"
                            f"{RECORDS_READ} records read, "
                            f"{RECORDS_CONVERTED} records converted.\n"),
                 outputs={"reload.txt": reload_file})]
