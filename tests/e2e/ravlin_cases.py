"""End-to-end cases for ravlin, the capture converter.

Captures are written as the operator's terminal program records them, with
CR LF line ends, unless a case is about other line ends. Every reload file
and every message is compared as bytes, CR LF included.
"""

import dataclasses
import os

from tests.support.answers import help_text, version_text, write_error
from tests.support.case import Case
from tests.support.conditions import dev_full, directory_read, windows_build
from tests.support.inputs import dos
from tests.support.runner import made_of
# Display lines are laid out as the capture generator lays them out.
from scripts.make_capture import at
from tests.support.setups import hard_link
from tests.support.typed import typed

PROGRAM = "ravlin"
EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                       "..", "..", "examples", "capture.txt")

CAPTURE = "cap.txt"
RELOAD = "reload.txt"
HEADER = dos(f"Input File: {CAPTURE}, Output File: {RELOAD}\n")
USAGE = dos("RAVLIN 1.2 converts a 'record'ed capture of Q7R display output\n"
            "        to a file suitable for re-loading back to the Q7R.\n"
            "        supports output of: ipaddr,ip,arp,r,mode, & parms\n"
            "        2 args need: ravlin infile outfile\n")


def summary(read, converted):
    return dos(f"{read} records read, {converted} records converted.\n")


def commands(*lines):
    return dos("".join(c + "\n" for c in lines))


def conversion(name, capture, expected, read, converted=None, *, raw=False,
               extra_args=(), trace=b"", stdout_tail=None, status=0):
    """A run on a capture that reaches the summary (or, with stdout_tail,
    ends with that text instead)."""
    if converted is None:
        converted = len(expected)
    data = capture if raw else dos(capture)
    stdout = HEADER + trace + (summary(read, converted) if stdout_tail is None else stdout_tail)
    return Case(name, [CAPTURE, RELOAD, *extra_args], files={CAPTURE: data},
                stdout=stdout, status=status, outputs={RELOAD: commands(*expected)})


# Lines of the node's displays.
ARP = at((0, "44.1.2.3"), (20, "AX.25"), (28, "N0CALL-1"), (39, "1"))
ARP_NO_FOURTH = at((0, "44.1.2.3"), (20, "AX.25"), (28, "N0CALL-1"))
ARP_PUBLISHED = at((0, "44.1.2.3"), (18, "P"), (20, "Net/Rom"), (30, "N0CALL-1"), (41, "1"))
ROUTE_PORT = at((0, "44.128.0.0"), (16, "16"), (22, "Port"), (27, "2"), (32, "44.1.2.3"))
ROUTE_PORT_NO_GATEWAY = at((0, "44.128.0.0"), (16, "16"), (22, "Port"), (27, "2"))
ROUTE_PORT_12 = at((0, "44.128.0.0"), (16, "16"), (22, "Port"), (27, "12"), (32, "44.1.2.3"))
ROUTE_NETROM = at((0, "44.1.2.3"), (16, "32"), (22, "Net/Rom"), (31, "44.1.2.4"))
LOCKED = "> 1 NODE1:N0CALL-2   200 !"
LOCKED_BLANKS = "    1 NODE1:N0CALL-2   200 !"
TITLE = "NODE1:N0CALL-1} Routes:"


def table_cases():
    return [
        conversion("an ARP line with its fourth field",
                   f"{TITLE}\n{ARP}\n", ["arp 44.1.2.3 + AX.25 N0CALL-1 1"], 2),
        conversion("an ARP line without a fourth field ends in a blank",
                   f"{TITLE}\n{ARP_NO_FOURTH}\n", ["arp 44.1.2.3 + AX.25 N0CALL-1 "], 2),
        conversion("a published ARP entry keeps its P",
                   f"{TITLE}\n{ARP_PUBLISHED}\n", ["arp 44.1.2.3 + P Net/Rom N0CALL-1 1"], 2),
        conversion("a lower-case p before the type is no published mark",
                   f"{TITLE}\n" + at((0, "44.1.2.3"), (18, "p"), (20, "AX.25"), (28, "N0CALL-1")) + "\n",
                   ["arp 44.1.2.3 + p AX.25 N0CALL-1"], 2),
        conversion("an IP route through a port",
                   f"{TITLE}\n{ROUTE_PORT}\n", ["iproute 44.128.0.0/16 + 2 44.1.2.3 "], 2),
        conversion("an IP route through a port without a gateway",
                   f"{TITLE}\n{ROUTE_PORT_NO_GATEWAY}\n", ["iproute 44.128.0.0/16 + 2 "], 2),
        conversion("IP route without a gateway on the first line of the capture",
                   f"{ROUTE_PORT_NO_GATEWAY}\n", ["iproute 44.128.0.0/16 + 2 "], 1),
        conversion("a two-digit port gives its first digit",
                   f"{TITLE}\n{ROUTE_PORT_12}\n", ["iproute 44.128.0.0/16 + 1 44.1.2.3 "], 2),
        conversion("a host route over Net/Rom has no prefix length",
                   f"{TITLE}\n{ROUTE_NETROM}\n", ["iproute 44.1.2.3 + N 44.1.2.4 "], 2),
        # Only the two characters "32" make a host route: no other length,
        # not 3, not 30.
        conversion("every prefix length from 1 to 32: only 32 is a host route",
                   f"{TITLE}\n" + "".join(
                       at((0, "44.0.0.0"), (16, str(bits)), (22, "Port"), (27, "2"),
                          (32, "44.1.2.3")) + "\n" for bits in range(1, 33)),
                   [f"iproute 44.0.0.0/{bits} + 2 44.1.2.3 " for bits in range(1, 32)]
                   + ["iproute 44.0.0.0 + 2 44.1.2.3 "], 33),
        conversion("locked routes, with > and with blanks before the port",
                   f"{LOCKED}\n{LOCKED_BLANKS}\n",
                   ["routes 1 N0CALL-2 + 200", "routes 1 N0CALL-2 + 200"], 2),
        conversion("a locked route's quality at the line end: an empty line",
                   "> 1 NODE1:N0CALL-2 200!\n",
                   ["routes 1 N0CALL-2 + 200!", ""], 1, 1),
        conversion("a blank after the route's colon gives an empty call sign",
                   "1 NODE1: N0CALL-2 200 !\n", ["routes 1  + N0CALL-2"], 1),
        conversion("an ARP line with a ! gives an ARP and a route command",
                   f"{TITLE}\n" + at((0, "44.1.2.3"), (20, "AX.25"), (28, "N0:CALL"), (36, "5"), (38, "!")) + "\n",
                   ["arp 44.1.2.3 + AX.25 N0:CALL 5", "routes 4 CALL + 5"], 2),
        conversion("AX.25 at column 19 or 21, or in lower case, is no ARP line",
                   f"{TITLE}\n" + "\n".join([
                       at((0, "44.1.2.3"), (19, "AX.25"), (28, "N0CALL-1")),
                       at((0, "44.1.2.3"), (21, "AX.25"), (28, "N0CALL-1")),
                       at((0, "44.1.2.3"), (20, "ax.25"), (28, "N0CALL-1"))]) + "\n",
                   [], 4),
        conversion("Net/Rom at column 20 is an ARP line, at 22 an IP route",
                   f"{TITLE}\n" + at((0, "44.1.2.9"), (20, "Net/Rom"), (30, "N0CALL-9")) + "\n"
                   + at((0, "44.0.0.0"), (16, "8"), (22, "Net/Rom"), (31, "44.1.2.4")) + "\n",
                   ["arp 44.1.2.9 + Net/Rom N0CALL-9 ", "iproute 44.0.0.0/8 + N 44.1.2.4 "], 3),
        conversion("the ARP fourth field is absent after 21 blanks",
                   f"{TITLE}\n" + at((0, "44.1.2.3"), (20, "AX.25"), (28, "N0CALL-1"), (57, "1")) + "\n",
                   ["arp 44.1.2.3 + AX.25 N0CALL-1 "], 2),
        conversion("the ARP fourth field is found after 20 blanks",
                   f"{TITLE}\n" + at((0, "44.1.2.3"), (20, "AX.25"), (28, "N0CALL-1"), (56, "1")) + "\n",
                   ["arp 44.1.2.3 + AX.25 N0CALL-1 1"], 2),
    ]


def line_cases():
    long_line = at((0, "44.1.2.3"), (20, "AX.25"), (28, "N0CALL-1")).ljust(79, "x") + "y" * 21
    return [
        Case("no arguments: the usage text", [], stdout=USAGE, status=1),
        Case("one argument: the usage text, nothing opened", [CAPTURE], files={CAPTURE: b"x\r\n"},
             stdout=USAGE, status=1, outputs={RELOAD: None}),
        conversion("an empty capture makes an empty reload file", "", [], 0),
        conversion("LF, CR LF, CR CR LF and CR line ends read alike",
                   f"{TITLE}\r\n{ARP}\n{LOCKED}\r\r\n{ARP}\r{LOCKED}\r".encode("latin-1"),
                   ["arp 44.1.2.3 + AX.25 N0CALL-1 1", "routes 1 N0CALL-2 + 200"] * 2, 5,
                   raw=True),
        # A node ends each line it sends with a CR alone, which a raw log of
        # the session keeps: that CR ends the line wherever it stands.
        conversion("a CR inside a line ends it",
                   f"{TITLE}\n" + ARP.replace("  N0CALL-1", "\rN0CALL-1") + "\n",
                   ["arp 44.1.2.3 + AX.25  "], 3),
        conversion("a run of CRs gives as many line ends, empty lines",
                   f"{ARP}\r\r\r{ARP}\r\r\n".encode("latin-1"),
                   ["arp 44.1.2.3 + AX.25 N0CALL-1 1"] * 2, 4, raw=True),
        conversion("a mode line and its values line ended by CRs",
                   f"{TITLE}\rNODE1:N0CALL-1}} mode\rNODE1:N0CALL-1}} 4 0 5\r".encode("latin-1"),
                   ["mode 4 0 5"], 2, raw=True),
        # The quality that ends a locked route line takes the line's end
        # along: the line must have one.
        conversion("a CR before a Ctrl-Z ends the last line",
                   b"> 1 NODE1:N0CALL-2 200!\r\x1a" + dos(f"{ARP}\n"),
                   ["routes 1 N0CALL-2 + 200!", ""], 1, 1, raw=True),
        conversion("a Ctrl-Z ends the capture",
                   dos(f"{TITLE}\n{ARP}\n") + b"\x1a" + dos(f"{LOCKED}\n"),
                   ["arp 44.1.2.3 + AX.25 N0CALL-1 1"], 2, raw=True),
        conversion("a last line without a line end is read",
                   dos(f"{TITLE}\n") + LOCKED.encode(),
                   ["routes 1 N0CALL-2 + 200"], 2, raw=True),
        conversion("a line of 100 characters is read as two lines",
                   f"{TITLE}\n{long_line}\n",
                   ["arp 44.1.2.3 + AX.25 " + ("N0CALL-1" + "x" * 43)[:47]], 3),
        conversion("a word cut by the end of a 79-character piece is in neither piece",
                   "x" * 76 + "mode and more\nNODE1:N0CALL-1} 1 2 3\n", [], 3),
        conversion("a command that would pass 68 characters is cut at 68",
                   "1 N:" + "A" * 60 + " 200 !\n", ["routes 1 " + "A" * 59], 1),
        conversion("nothing in the port's window gives no port character",
                   " " * 25 + "N:CALL 5 !\n", ["routes  CALL + 5"], 1),
        conversion("the scan window stops at column 79, the buffer's end",
                   f"{TITLE}\n" + at((0, "44.1.2.3"), (20, "AX.25"), (45, "N0CALL-1" + "X" * 26)) + "\n",
                   ["arp 44.1.2.3 + AX.25 N0CALL-1" + "X" * 26 + " "], 3),
        conversion("the copy to a blank stops at the buffer's end on line 1",
                   at((0, "44.1.2.3"), (20, "AX.25")) + "\n", ["arp 44.1.2.3 + AX.25", ""], 1, 1),
    ]


def trace_cases():
    piece = at((0, "44.1.2.3"), (20, "AX.25"), (28, "N0CALL-1")).ljust(79, "z")
    capture = dos(f"{TITLE}\n{piece}\n") + LOCKED.encode()
    arp_command = "arp 44.1.2.3 + AX.25 " + ("N0CALL-1" + "z" * 43)[:47]
    trace = dos(f"Converting: {TITLE}\n"
                f"Converting: {piece}\n"
                f"Output Str: {arp_command}\n"
                "Converting: \n"
                f"Converting: {LOCKED}\n"
                "Output Str: routes 1 N0CALL-2 + 200\n")
    expected = [arp_command, "routes 1 N0CALL-2 + 200"]
    cases = [conversion("debug: every line and every command is traced",
                        capture, expected, 4, raw=True, extra_args=["debug"], trace=trace)]
    for word in ["DEBUG", "-debug", "debugx", " debug"]:
        cases.append(conversion(f"debug: the word {word!r} leaves the trace off",
                                capture, expected, 4, raw=True, extra_args=[word]))
    cases.append(conversion("debug: arguments after the third are ignored",
                            capture, expected, 4, raw=True, extra_args=["debug", "more"], trace=trace))
    return cases


def failure_cases():
    lines = f"{TITLE}\n{ARP}\n1 NODE1 N0CALL-2 200 !\n{LOCKED}\n"
    return [
        conversion("a locked route without a colon ends the run with status 4",
                   lines, ["arp 44.1.2.3 + AX.25 N0CALL-1 1"], 0, status=4,
                   stdout_tail=dos("Route record missing : delimiter, aborting......\n"
                                   "1 NODE1 N0CALL-2 200 !\n\n")),
        Case("a capture that cannot be opened", [CAPTURE, RELOAD],
             stdout=HEADER, stderr=dos("Cannot open input file.\n"), status=1,
             outputs={RELOAD: None}),
        Case("a reload file that cannot be created", [CAPTURE, "missing/" + RELOAD],
             files={CAPTURE: dos(f"{ARP}\n")},
             stdout=dos(f"Input File: {CAPTURE}, Output File: missing/{RELOAD}\n"),
             stderr=dos("Cannot open output file.\n"), status=1),
        # The capture's first block is read before the reload file is
        # emptied: one that cannot be read at all costs an earlier reload file
        # nothing, and a run leaves no reload file of its own.
        Case("a directory as the capture is a read error", ["capdir", RELOAD], dirs=["capdir"],
             stdout=dos(f"Input File: capdir, Output File: {RELOAD}\n") + summary(0, 0),
             stderr=dos("Error reading input file.\n"), status=3, outputs={RELOAD: None},
             needs=(directory_read,)),
        Case("a directory as the capture keeps an earlier reload file", ["capdir", RELOAD],
             dirs=["capdir"], files={RELOAD: dos("arp 44.1.2.3 + AX.25 N0CALL-1 1\n")},
             stdout=dos(f"Input File: capdir, Output File: {RELOAD}\n") + summary(0, 0),
             stderr=dos("Error reading input file.\n"), status=3,
             needs=(directory_read,)),
        Case("a full device as the reload file is a write error", [CAPTURE, "/dev/full"],
             files={CAPTURE: dos(f"{TITLE}\n{ARP}\n")},
             stdout=dos(f"Input File: {CAPTURE}, Output File: /dev/full\n") + summary(2, 1),
             stderr=dos("Error writing output file.\n"), status=3,
             needs=(dev_full,)),
    ]


def same_file_cases(build):
    capture = dos(f"{TITLE}\n{ARP}\n")

    def refused(name, reload, setup=None):
        return Case(name, [CAPTURE, reload], files={CAPTURE: capture}, setup=setup,
                    stdout=dos(f"Input File: {CAPTURE}, Output File: {reload}\n"),
                    stderr=dos("Cannot open output file.\n"), status=1)

    # A name outside ASCII must still be known as itself.
    euro = "\u20ac-cap.txt"
    return [
        refused("the capture as its own reload file is refused", CAPTURE),
        refused("the capture under a ./ path is refused", "./" + CAPTURE),
        refused("the capture under a hard link is refused", "other-name.txt",
                hard_link(CAPTURE, "other-name.txt")),
        Case("a non-ASCII capture name as its own reload file is refused", [euro, euro],
             files={euro: capture},
             stdout=typed(build, f"Input File: {euro}, Output File: {euro}\n"),
             stderr=dos("Cannot open output file.\n"), status=1),
    ]


def script_name_cases(build):
    """Names in other scripts than Latin, and Latin ones with accents, in
    folders named so too: each reaches its file, and the Input File line
    shows them as typed."""
    capture = dos(f"{TITLE}\n{ARP}\n")

    def header(capture_name, reload_name):
        return typed(build, f"Input File: {capture_name}, Output File: {reload_name}\n")

    greek = "Ελληνικά/καταγραφή.txt"
    cyrillic = "папка/Журнал загрузки.txt"
    latin = "Élodie/réseau été.txt"
    return [
        Case("a capture and a reload file named in Greek and Cyrillic", [greek, cyrillic],
             files={greek: capture}, dirs=["папка"],
             stdout=header(greek, cyrillic) + summary(2, 1),
             outputs={cyrillic: commands("arp 44.1.2.3 + AX.25 N0CALL-1 1")}),
        Case("a capture and a reload file named in accented Latin", [latin, "Ñandú.txt"],
             files={latin: capture}, stdout=header(latin, "Ñandú.txt") + summary(2, 1),
             outputs={"Ñandú.txt": commands("arp 44.1.2.3 + AX.25 N0CALL-1 1")}),
        Case("a Cyrillic capture that is missing cannot be opened", ["Журнал.txt", RELOAD],
             stdout=header("Журнал.txt", RELOAD), stderr=dos("Cannot open input file.\n"),
             status=1, outputs={RELOAD: None}),
        Case("a Greek capture under a second name is refused", [greek, "Ελληνικά/άλλο.txt"],
             files={greek: capture}, setup=hard_link(greek, "Ελληνικά/άλλο.txt"),
             stdout=header(greek, "Ελληνικά/άλλο.txt"),
             stderr=dos("Cannot open output file.\n"), status=1),
        Case("a Cyrillic capture in capitals is itself", [cyrillic, cyrillic.upper()],
             files={cyrillic: capture}, stdout=header(cyrillic, cyrillic.upper()),
             stderr=dos("Cannot open output file.\n"), status=1,
             needs=(windows_build("names that differ in letter case alone are one file"),)),
    ]


def wide_count_cases():
    # More lines and commands than a 16-bit count holds.
    count = 40000
    entry = at((0, "44.1.2.3"), (20, "AX.25"), (28, "N0CALL-1"), (39, "1"))
    return [conversion("counts past 32,767 are printed as they are",
                       f"{entry}\n" * count, ["arp 44.1.2.3 + AX.25 N0CALL-1 1"] * count, count)]


PROMPT = "NODE1:N0CALL-1}"


def setting_cases():
    block = f"parm\n{PROMPT} 300 6 3\n  1 0 60\n"
    block_commands = ["mode  / 1 300", "mode  / 2 6", "mode  / 3 3",
                      "mode  / 4 1", "mode  / 5 0", "mode  / 6 60"]
    return [
        conversion("the IP address after the colon that follows the prompt",
                   f"{PROMPT} My IP address: 44.1.2.3\n", ["ipaddress 44.1.2.3"], 1),
        conversion("no prompt, colon or address: ipaddress alone",
                   "My IP address: 44.1.2.3\n"
                   f"{PROMPT} My IP address 44.1.2.3\n"
                   f"{PROMPT} My IP address:" + " " * 30 + "44.1.2.3\n",
                   ["ipaddress ", "ipaddress ", "ipaddress "], 3),
        conversion("mode settings keep inner and trailing blanks",
                   f"mode\n{PROMPT} 1 0 4  \n", ["mode 1 0 4  "], 1),
        conversion("a last mode values line without line end is copied whole",
                   dos("mode\n") + f"{PROMPT} 1 0 4".encode(), ["mode 1 0 4"], 1, raw=True),
        conversion("an empty mode values line takes nothing from the line before",
                   "mode " + "x" * 60 + f"\nN:C}}\n", ["mode "], 1),
        conversion("a mode line without a prompt gives the word alone",
                   "mode\n1 0 4\n", ["mode "], 1),
        conversion("a mode line too long for a command is cut at 68",
                   "mode\nN:C} " + "1 " * 36 + "1\n", ["mode " + ("1 " * 37)[:63]], 1),
        conversion("a parameter block, and a second one numbered on",
                   block + f"{ARP}\n" + block,
                   block_commands + ["arp 44.1.2.3 + AX.25 N0CALL-1 1"]
                   + [c.replace(f"/ {n} ", f"/ {n + 6} ") for n, c in enumerate(block_commands, 1)],
                   3),
        conversion("a value right after the prompt loses its first character",
                   f"parm\n{PROMPT}300 6\n7\n", ["mode  / 1 00", "mode  / 2 6", "mode  / 3 7"], 1),
        conversion("20 blanks between values are passed over, 21 end the line",
                   f"parm\n{PROMPT} 1" + " " * 20 + "2" + " " * 21 + "3\n" + " " * 21 + "4\n",
                   ["mode  / 1 1", "mode  / 2 2"], 1),
        conversion("blanks after the last value find nothing of the line before",
                   "parm " + "9 " * 35 + f"\n{PROMPT} 300 6 3   \n  1   \n",
                   ["mode  / 1 300", "mode  / 2 6", "mode  / 3 3", "mode  / 4 1"], 1),
        conversion("a first parameter line without a prompt has no values",
                   "parm\n300 6 3\n1 0\n", ["mode  / 1 1", "mode  / 2 0"], 1),
        conversion("a mode values line holding parm starts a parm block",
                   f"mode\n{PROMPT} parm\n{PROMPT} 5 6\n  7\n",
                   ["mode parm", "mode  / 1 5", "mode  / 2 6", "mode  / 3 7"], 1),
        # The values line stands in the buffer, and only the test after the
        # mode test is made on it: one that looks like an ARP line gives no
        # ARP command.
        conversion("a mode values line that looks like an ARP line is values alone",
                   "mode\n" + at((0, f"{PROMPT} 1 0"), (20, "AX.25"), (28, "N0CALL-1")) + "\n",
                   ["mode 1 0 AX.25   N0CALL-1"], 1),
        conversion("a mode parm line is a mode line unless its values hold parm",
                   f"mode parm\n{PROMPT} 1 0\n{ARP}\n",
                   ["mode 1 0", "arp 44.1.2.3 + AX.25 N0CALL-1 1"], 2),
        conversion("contains tests: modem passes, Mode does not",
                   f"Mode settings\nmodem\n{PROMPT} 2\n", ["mode 2"], 2),
        conversion("a mode line ending the capture ends the run with status 2",
                   f"{ARP}\nmode\n", ["arp 44.1.2.3 + AX.25 N0CALL-1 1"], 0, status=2,
                   stdout_tail=dos("mode rcd failure, missing 1st rcd after 'mode' string\n")),
        conversion("a parm line ending the capture ends the run with status 2",
                   f"{ARP}\nparm\n", ["arp 44.1.2.3 + AX.25 N0CALL-1 1"], 0, status=2,
                   stdout_tail=dos("parm rcd failure, missing 1st rcd after 'parm' string\n")),
        conversion("a parm block cut after its first line keeps its commands",
                   f"parm\n{PROMPT} 300 6\n", ["mode  / 1 300", "mode  / 2 6"], 0, status=2,
                   stdout_tail=dos("parm rcd failure, missing 2nd rcd after 'parm' string\n")),
    ]


def option_cases(build):
    """--help and --version only as the sole argument, "--" before the file
    names; every other command line means what it meant before."""
    return [
        Case("--help shows every form of the command line", ["--help"],
             stdout=help_text(build, "ravlin", "[--] infile outfile [debug]",
                              "--help | --version")),
        Case("--version names the tool, its release and its licence", ["--version"],
             stdout=version_text(build, "ravlin")),
        Case("--help that cannot be written is a write error", ["--help"],
             stdout_to="/dev/full", stderr=write_error("ravlin"), status=3, needs=(dev_full,)),
        Case("--version that cannot be written is a write error", ["--version"],
             stdout_to="/dev/full", stderr=write_error("ravlin"), status=3, needs=(dev_full,)),
        Case("one argument that is no option is still the usage error", ["-h"],
             stdout=USAGE, status=1),
        Case("an option in another case is no option", ["--HELP"], stdout=USAGE, status=1),
        Case("--help with a second argument is a capture named --help",
             ["--help", RELOAD], stdout=dos(f"Input File: --help, Output File: {RELOAD}\n"),
             stderr=dos("Cannot open input file.\n"), status=1, outputs={RELOAD: None}),
        Case("-- ends the options: a capture named --version is converted",
             ["--", "--version", RELOAD, "debug"], files={"--version": dos(f"{ARP}\n")},
             stdout=dos(f"Input File: --version, Output File: {RELOAD}\n"
                        f"Converting: {ARP}\n"
                        "Output Str: arp 44.1.2.3 + AX.25 N0CALL-1 1\n")
             + summary(1, 1),
             outputs={RELOAD: commands("arp 44.1.2.3 + AX.25 N0CALL-1 1")}),
        Case("-- with one file name is the usage error", ["--", CAPTURE],
             files={CAPTURE: dos(f"{ARP}\n")}, stdout=USAGE, status=1,
             outputs={RELOAD: None}),
        Case("a second -- is a file name", ["--", "--", RELOAD], files={"--": dos(f"{ARP}\n")},
             stdout=dos(f"Input File: --, Output File: {RELOAD}\n") + summary(1, 1),
             outputs={RELOAD: commands("arp 44.1.2.3 + AX.25 N0CALL-1 1")}),
    ]


def line_end_cases(build):
    """The example capture with its lines ended by a CR alone, as a raw log
    of the session records them, by an LF, or by CR CR LF, as some programs
    write it: each converts as its CR LF copy does, byte for byte."""
    with open(EXAMPLE, "rb") as f:
        example = f.read()
    made = made_of(build, PROGRAM, Case("", [CAPTURE, RELOAD], files={CAPTURE: example},
                                        outputs={RELOAD: None}))
    return [dataclasses.replace(made, name=f"the example capture with {name} line ends",
                                files={CAPTURE: example.replace(b"\r\n", end)})
            for name, end in [("CR", b"\r"), ("LF", b"\n"), ("CR CR LF", b"\r\r\n")]]


def cases(build):
    return (table_cases() + line_cases() + line_end_cases(build) + trace_cases() + failure_cases()
            + same_file_cases(build) + script_name_cases(build) + wide_count_cases() + setting_cases()
            + option_cases(build))


def test_case(case, check):
    check(case)
