"""Hostile input for ravlin: whatever the capture holds and whatever the
names point at, the converter ends in one of its own statuses, reads and
writes nothing outside its buffers (the sanitizer build proves that part),
and leaves the capture as it was.
"""

import os
import re

from harness import Case, dos
from hostile import garbage, line_pieces, make_unreadable, root_reason
from ravlin_cases import CAPTURE, HEADER, RELOAD, commands, conversion, summary

LONGEST_LINE = 79
# Bytes without which no line passes any of the converter's tests: the
# column words AX.25, Net/Rom and Port, the "!" of a locked route, and the
# words My IP address, mode and parm.
TRIGGERS = b"ANP!Mmp"


def ends_sanely(stdout: bytes):
    """The run's messages begin with the file names and end with the summary
    or with one of the reports that end a run early."""
    if not stdout.startswith(HEADER):
        return "does not begin with the Input File line"
    endings = [rb"\d+ records read, \d+ records converted\.\r\n\Z",
               rb"rcd failure, missing (1st|2nd) rcd after '(mode|parm)' string\r\n\Z",
               rb"Route record missing : delimiter, aborting\.{6}\r\n[^\n]*\r\n(\r\n)?\Z"]
    if not any(re.search(e, stdout) for e in endings):
        return f"ends with {stdout[-120:]!r}"
    return None


def only_command_lines(reload: bytes):
    """A reload file of CR LF lines, each a command the converter writes."""
    words = (b"arp ", b"iproute ", b"routes ", b"ipaddress ", b"mode ")
    lines = reload.split(b"\r\n")
    if lines[-1] != b"":
        return "does not end with CR LF"
    for line in lines[:-1]:
        if line and not line.startswith(words):
            return f"holds {line[:80]!r}"
    return None


def content_cases():
    quiet = garbage(200_000, seed=1, avoid=TRIGGERS)
    return [
        conversion("binary garbage that passes no test yields no command",
                   quiet, [], line_pieces(quiet, LONGEST_LINE), raw=True),
        Case("binary garbage of every byte value ends in a status of the converter",
             [CAPTURE, RELOAD], files={CAPTURE: garbage(200_000, seed=2)},
             stdout=ends_sanely, status=(0, 2, 4), outputs={RELOAD: only_command_lines}),
        Case("traced binary garbage ends in a status of the converter",
             [CAPTURE, RELOAD, "debug"], files={CAPTURE: garbage(50_000, seed=3)},
             stdout=ends_sanely, status=(0, 2, 4), outputs={RELOAD: only_command_lines}),
        conversion("a NUL ends the line for the contains tests and the commands",
                   b"44.1.2.3\0           AX.25   N0CALL-1   1\r\n"
                   b"> 1 NODE1:N0CALL-2\0  200 !\r\n"
                   b"mo\0de\r\n",
                   ["arp 44.1.2.3"], 3, raw=True),
        conversion("a NUL in a traced line: the trace shows the line up to it",
                   b"> 1 NODE1:N0CALL-2\0  200 !\r\n", [], 1, raw=True, extra_args=["debug"],
                   trace=dos("Converting: > 1 NODE1:N0CALL-2\n")),
        conversion("a line of 10,000 characters is read in 79-character pieces",
                   "x" * 10_000 + "\n", [], 127),
        Case("a line of 10,000 ! ends the run at its first piece", [CAPTURE, RELOAD],
             files={CAPTURE: dos("!" * 10_000 + "\n")},
             stdout=HEADER + dos("Route record missing : delimiter, aborting......\n"
                                 + "!" * LONGEST_LINE + "\n"),
             status=4, outputs={RELOAD: b""}),
        conversion("a mode line of 10,000 characters is cut, the rest read as lines",
                   "mode\nN:C} " + "1" * 10_000 + "\n", ["mode " + "1" * 63], 127),
        conversion("a capture of nothing but CRs is empty", b"\r" * 100_000, [], 0, raw=True),
        conversion("a capture of nothing but Ctrl-Z is empty", b"\x1a" * 1_000, [], 0, raw=True),
        conversion("a Ctrl-Z inside a mode block leaves its values line missing",
                   b"mode\r\n\x1aNODE1:N0CALL-1} 1 0 4\r\n", [], 0, raw=True, status=2,
                   stdout_tail=dos("mode rcd failure, missing 1st rcd after 'mode' string\n")),
    ]


def parm_block_cases():
    blocks = 30_000
    expected = []
    for block in range(blocks):
        expected += [f"mode  / {3 * block + 1} 7", f"mode  / {3 * block + 2} 8",
                     f"mode  / {3 * block + 3} 9"]
    return [conversion("30,000 parameter blocks are numbered on to 90,000",
                       "parm\nN:C} 7 8\n9\n" * blocks, expected, blocks)]


def name_cases():
    capture = dos("44.1.2.3            AX.25   N0CALL-1   1\n")

    def symlink(work):
        os.symlink(CAPTURE, os.path.join(work, "link.txt"))

    def refused(name, reload, **extra):
        return Case(name, [CAPTURE, reload], files={CAPTURE: capture},
                    stdout=dos(f"Input File: {CAPTURE}, Output File: {reload}\n"),
                    stderr=dos("Cannot open output file.\n"), status=1, **extra)

    return [
        refused("a directory as the reload file cannot be opened", "outdir", dirs=["outdir"]),
        refused("the capture under a symbolic link is refused as the reload file",
                "link.txt", setup=symlink),
        refused("the capture through a roundabout path is refused", "sub/../" + CAPTURE,
                dirs=["sub"]),
        Case("an unreadable capture cannot be opened", ["locked.txt", RELOAD],
             setup=make_unreadable("locked.txt", capture), skip=root_reason,
             linux_only="a file made unreadable by its Unix mode",
             stdout=dos(f"Input File: locked.txt, Output File: {RELOAD}\n"),
             stderr=dos("Cannot open input file.\n"), status=1, outputs={RELOAD: None}),
        Case("an existing reload file is replaced, not added to", [CAPTURE, RELOAD],
             files={CAPTURE: capture, RELOAD: b"old\r\n" * 1000},
             stdout=HEADER + summary(1, 1),
             outputs={RELOAD: commands("arp 44.1.2.3 + AX.25 N0CALL-1 1")}),
    ]


def cases(settings):
    return content_cases() + parm_block_cases() + name_cases()
