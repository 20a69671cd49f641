"""A large generated capture for ravlin: many lines of every kind pass
through the fast paths of the line tests and of the text streams (blocks
of many lines, lines split across blocks, long lines read in pieces), with
CR LF line ends and with CR line ends.

The capture is made at test time by scripts/make_capture.py, which also
gives what ravlin must make of it: the reload file, built from the fields
the generator chose for each display rather than by scanning its lines,
and the two counts of the summary.
"""

from scripts import make_capture
from tests.support.case import Case
from tests.support.inputs import dos

PROGRAM = "ravlin"
LINES = 200_000
SEED = 1


def cases(build):
    capture, expected, read, converted = make_capture.generate(LINES, SEED)
    # With its lines ended by a CR alone, as the node sends them, the same
    # capture converts to the same reload file.
    return [Case(f"a generated capture of {LINES:,} lines{name}", ["cap.txt", "reload.txt"],
                 files={"cap.txt": capture.replace(b"\r\n", end)},
                 stdout=dos("Input File: cap.txt, Output File: reload.txt\n"
                            f"{read} records read, {converted} records converted.\n"),
                 outputs={"reload.txt": expected})
            for name, end in [("", b"\r\n"), (" with CR line ends", b"\r")]]


def test_case(case, check):
    check(case)
