"""Hostile input for ravlin: whatever the capture holds and whatever the
names point at, the converter ends in one of its own statuses, reads and
writes nothing outside its buffers (the sanitizer build proves that part),
and leaves the capture as it was.
"""

import re

from tests.support.case import Case, Descriptor, Inject
from tests.support.conditions import (closed_descriptors, console_seen, directory_read,
                                      linux_build, loop_device, own_proc_self,
                                      protected_symlinks, under_strace, unreadable_file,
                                      windows_build)
from tests.support.inputs import dos, garbage, line_pieces
from tests.support.setups import (in_order, is_link, link_chain, make_fifo, make_unreadable,
                                  on_loop_device, second_users_link, symlink)

from scripts.make_capture import TRIGGER_BYTES
from ravlin_cases import (ARP, CAPTURE, HEADER, PROMPT, RELOAD, TITLE, commands, conversion,
                          summary)

PROGRAM = "ravlin"

LONGEST_LINE = 79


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
    quiet = garbage(200_000, seed=1, avoid=TRIGGER_BYTES)
    return [
        conversion("binary garbage that passes no test yields no command",
                   quiet, [], line_pieces(quiet, LONGEST_LINE), raw=True),
        Case("garbage of every byte value ends in one of the statuses",
             [CAPTURE, RELOAD], files={CAPTURE: garbage(200_000, seed=2)},
             stdout=ends_sanely, status=(0, 2, 4), outputs={RELOAD: only_command_lines}),
        Case("traced garbage ends in one of the statuses",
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
        conversion("a 10,000-character mode line is cut, the rest read as lines",
                   "mode\nN:C} " + "1" * 10_000 + "\n", ["mode " + "1" * 63], 127),
        conversion("a capture of nothing but CRs is as many empty lines", b"\r" * 100_000, [],
                   100_000, raw=True),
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

    def refused(name, reload, **extra):
        return Case(name, [CAPTURE, reload], files={CAPTURE: capture},
                    stdout=dos(f"Input File: {CAPTURE}, Output File: {reload}\n"),
                    stderr=dos("Cannot open output file.\n"), status=1, **extra)

    return [
        refused("a directory as the reload file cannot be opened", "outdir", dirs=["outdir"]),
        refused("the capture under a symbolic link is refused",
                "link.txt", setup=symlink(CAPTURE, "link.txt")),
        refused("the capture through a roundabout path is refused", "sub/../" + CAPTURE,
                dirs=["sub"]),
        Case("an unreadable capture cannot be opened", ["locked.txt", RELOAD],
             setup=make_unreadable("locked.txt", capture),
             needs=unreadable_file,
             stdout=dos(f"Input File: locked.txt, Output File: {RELOAD}\n"),
             stderr=dos("Cannot open input file.\n"), status=1, outputs={RELOAD: None}),
        Case("an existing reload file is replaced, not added to", [CAPTURE, RELOAD],
             files={CAPTURE: capture, RELOAD: b"old\r\n" * 1000},
             stdout=HEADER + summary(1, 1),
             outputs={RELOAD: commands("arp 44.1.2.3 + AX.25 N0CALL-1 1")}),
    ]


CANNOT_OPEN_OUTPUT = dos("Cannot open output file.\n")
READ_ERROR = dos("Error reading input file.\n")
WRITE_ERROR = dos("Error writing output file.\n")
# The capture is read in blocks of this size, so a read error can be made to
# fall between a "mode" or "parm" line and its values line.
READ_BLOCK = 64 * 1024


def header(capture, reload):
    return dos(f"Input File: {capture}, Output File: {reload}\n")


def special_file_cases():
    """Files that are not regular files, names that lead to the capture only
    once it is open, and standard streams that are closed or are the
    capture itself."""
    capture = dos(f"{TITLE}\n{ARP}\n")
    fifo = linux_build("a FIFO, which Windows does not have")
    fifo_and_link = in_order(make_fifo("fifo"), symlink("fifo", "link"))

    def refused(name, args, **extra):
        return Case(name, args, stdout=header(*args[:2]), stderr=CANNOT_OPEN_OUTPUT, status=1,
                    **extra)

    disk = capture.ljust(1024, b" ")
    one_name = on_loop_device("disk.img", disk, ["loop"])
    two_names = on_loop_device("disk.img", disk, ["loop", "other"])
    two_nodes = on_loop_device("disk.img", disk, ["loop"], nodes=("node2",))
    two_nodes_traced = on_loop_device("disk.img", disk, ["loop"], nodes=("node2",))
    loop = (linux_build("a Linux loop device"), loop_device)
    return [
        # Refused by name, before the capture is opened: a FIFO that nobody
        # writes to would hold the run there for ever.
        refused("a FIFO as capture and reload file: refused without waiting",
                ["fifo", "fifo"], setup=make_fifo("fifo"), timeout=20, needs=(fifo,)),
        refused("a FIFO and a link to it are one file", ["fifo", "link"], setup=fifo_and_link,
                timeout=20, needs=(fifo,)),
        refused("a block device under one name twice is refused", ["loop", "loop"],
                setup=one_name[0], after=one_name[1],
                needs=(linux_build("a Linux loop device"), loop_device)),
        refused("a block device and a link to it are one file", ["loop", "other"],
                setup=two_names[0], after=two_names[1],
                needs=(linux_build("a Linux loop device"), loop_device)),
        refused("two device nodes of one block device are one file", ["loop", "node2"],
                setup=two_nodes[0], after=two_nodes[1], needs=loop),
        Case("stdout appended to a second node of the capture's device: refused",
             ["loop", RELOAD, "debug"], setup=two_nodes_traced[0], after=two_nodes_traced[1],
             append_stdout_to="node2", stderr=CANNOT_OPEN_OUTPUT, status=1,
             outputs={RELOAD: None}, needs=loop + (console_seen,)),
        # Only the open capture makes this name lead to it.
        refused("the open capture through /proc/self/fd as reload file",
                [CAPTURE, "/proc/self/fd/3"], files={CAPTURE: capture},
                needs=(own_proc_self,)),

        # A closed standard descriptor never becomes one of the files. The
        # trace is longer than the console's buffer, so that some of it is
        # written while the reload file is open.
        Case("stdin and stdout closed: the trace goes nowhere",
             [CAPTURE, RELOAD, "debug"], files={CAPTURE: dos(f"{ARP}\n" * 3000)},
             closed=(0, 1), outputs={RELOAD: commands(*["arp 44.1.2.3 + AX.25 N0CALL-1 1"] * 3000)},
             needs=(closed_descriptors,)),

        # Standard output or error that is the capture would be read back.
        Case("stdout appended to the capture: refused before the header",
             [CAPTURE, RELOAD, "debug"], files={CAPTURE: capture}, append_stdout_to=CAPTURE,
             stderr=CANNOT_OPEN_OUTPUT, status=1, outputs={RELOAD: None}, timeout=20,
             needs=(console_seen,)),
        Case("stderr appended to the capture: the refusal on stdout",
             [CAPTURE, RELOAD], files={CAPTURE: capture}, append_stderr_to=CAPTURE,
             stdout=CANNOT_OPEN_OUTPUT, status=1, outputs={RELOAD: None},
             needs=(console_seen,)),
        Case("both appended to the capture: refused without a word", [CAPTURE, RELOAD],
             files={CAPTURE: capture}, append_stdout_to=CAPTURE, append_stderr_to=CAPTURE,
             status=1, outputs={RELOAD: None},
             needs=(console_seen,)),
        # Standard output or error that is the reload file would put the
        # console's lines among the commands: refused before it is touched,
        # on the other stream, standard output before its first line.
        Case("stdout as the reload file by name: refused before the header",
             [CAPTURE, "/dev/stdout"], files={CAPTURE: capture, RELOAD: b"an earlier reload\r\n"},
             append_stdout_to=RELOAD, stderr=CANNOT_OPEN_OUTPUT, status=1,
             needs=(linux_build("/dev/stdout by that name"), console_seen)),
        Case("a pipe on stdout named as the reload file: refused before the header",
             [CAPTURE, "/dev/stdout"], files={CAPTURE: capture}, stderr=CANNOT_OPEN_OUTPUT,
             status=1, needs=(linux_build("/dev/stdout by that name"), console_seen)),
        Case("stdout appended to the reload file: refused, the file as it was",
             [CAPTURE, RELOAD], files={CAPTURE: capture, RELOAD: b"an earlier reload\r\n"},
             append_stdout_to=RELOAD, stderr=CANNOT_OPEN_OUTPUT, status=1,
             needs=(console_seen,)),
        Case("stderr appended to the reload file: the refusal on stdout",
             [CAPTURE, RELOAD], files={CAPTURE: capture, RELOAD: b"an earlier reload\r\n"},
             append_stderr_to=RELOAD, stdout=HEADER + CANNOT_OPEN_OUTPUT, status=1,
             needs=(console_seen,)),
        # A console whose reader has gone is a console that cannot be
        # written; the reload file is still written in full. The trace is
        # longer than the console's buffer, so that most of it meets the
        # closed pipe while commands are still to come.
        Case("a closed pipe on stdout costs the reload file nothing",
             [CAPTURE, RELOAD, "debug"], files={CAPTURE: dos(f"{ARP}\n" * 3000)},
             stdout_reader_gone=True,
             outputs={RELOAD: commands(*["arp 44.1.2.3 + AX.25 N0CALL-1 1"] * 3000)}),
        # A reload file the run made and then let go of is removed where
        # the name's link made it, and the link is left as it was.
        Case("a reload file made through a dangling link is removed, the link kept",
             ["capdir", "link"], dirs=["capdir"], setup=symlink("made.txt", "link"),
             stdout=header("capdir", "link") + summary(0, 0), stderr=READ_ERROR, status=3,
             outputs={"made.txt": None}, after=is_link("link"), needs=(directory_read,)),
        # One that could not be looked at once made is no reload file, and
        # is not left behind.
        Case("a reload file that cannot be looked at is removed again", [CAPTURE, RELOAD],
             files={CAPTURE: capture}, inject=Inject(RELOAD, "newfstatat", 1),
             stdout=header(CAPTURE, RELOAD), stderr=CANNOT_OPEN_OUTPUT, status=1,
             outputs={RELOAD: None}, needs=(under_strace,)),
        # What is written to a character device is never read back from it.
        Case("a character device as capture and stdout is converted",
             ["/dev/null", RELOAD], stdout_to="/dev/null", outputs={RELOAD: b""},
             needs=(linux_build("/dev/null by that name"),)),
    ]


def fault_cases():
    """A read error between a "mode" or "parm" line and its values is a
    read error, not a missing values line; a reload file that did not take
    every command is reported after a run that a translator ended."""
    def block_end(word, before=""):
        # The line holding `word` (and `before`, a values line) ends the
        # first block exactly; the block after it cannot be read.
        tail = dos(f"{word}\n{before}")
        filler = b"x" * (READ_BLOCK - len(tail) - 2) + b"\r\n"
        return filler + tail + dos(f"{PROMPT} 1 0 4\n  5 6\n")

    def read_error(name, data, expected, values_line=""):
        # A values line is not counted as read.
        lines = line_pieces(data[:READ_BLOCK - len(dos(values_line))], LONGEST_LINE)
        return Case(name, [CAPTURE, RELOAD], files={CAPTURE: data},
                    inject=Inject(CAPTURE, "read", 2),
                    stdout=HEADER + summary(lines, len(expected)), stderr=READ_ERROR, status=3,
                    outputs={RELOAD: commands(*expected)}, needs=(under_strace,))

    ends_in_mode = dos(f"{TITLE}\n{ARP}\nmode\n")
    no_colon = dos(f"{TITLE}\n{ARP}\n1 NODE1 N0CALL-2 200 !\n")
    return [
        read_error("a read error right after a mode line is a read error",
                   block_end("mode"), []),
        read_error("a read error right after a parm line is a read error",
                   block_end("parm"), []),
        read_error("a read error after a parm block's first values line",
                   block_end("parm", f"{PROMPT} 300 6\n"), ["mode  / 1 300", "mode  / 2 6"],
                   f"{PROMPT} 300 6\n"),
        Case("a full reload file, then a missing values line", [CAPTURE, "/dev/full"],
             files={CAPTURE: ends_in_mode},
             stdout=header(CAPTURE, "/dev/full")
             + dos("mode rcd failure, missing 1st rcd after 'mode' string\n"),
             stderr=WRITE_ERROR, status=2),
        Case("a full reload file, then a route line without a colon",
             [CAPTURE, "/dev/full"], files={CAPTURE: no_colon},
             stdout=header(CAPTURE, "/dev/full")
             + dos("Route record missing : delimiter, aborting......\n"
                   "1 NODE1 N0CALL-2 200 !\n\n"),
             stderr=WRITE_ERROR, status=4),
    ]


def resolved_name_cases():
    """Names as the system resolves them: every link followed by the system,
    with every protection it gives, and a descriptor's name meaning what the
    system makes of it."""
    capture = dos(f"{TITLE}\n{ARP}\n")
    reload = commands("arp 44.1.2.3 + AX.25 N0CALL-1 1")
    converted = summary(2, 1)
    earlier = b"an earlier reload\r\n"
    links = linux_build("Unix links")
    victims_link = second_users_link("shared", "link.out", "private/victim")
    dangling_link = second_users_link("shared", "link.out", "private/missing")
    return [
        Case("a second user's link in a shared directory is refused, its file untouched",
             [CAPTURE, "shared/link.out"], files={CAPTURE: capture, "private/victim": earlier},
             setup=victims_link[0], after=victims_link[1],
             stdout=header(CAPTURE, "shared/link.out"), stderr=CANNOT_OPEN_OUTPUT, status=1,
             needs=(links, protected_symlinks)),
        Case("a second user's dangling link in a shared directory creates nothing",
             [CAPTURE, "shared/link.out"], files={CAPTURE: capture}, dirs=["private"],
             setup=dangling_link[0], after=dangling_link[1],
             stdout=header(CAPTURE, "shared/link.out"), stderr=CANNOT_OPEN_OUTPUT, status=1,
             outputs={"private/missing": None}, needs=(links, protected_symlinks)),
        Case("a reload file through 40 links is written, the links kept",
             [CAPTURE, "link40"], files={CAPTURE: capture, RELOAD: earlier},
             setup=link_chain(RELOAD, 40), stdout=header(CAPTURE, "link40") + converted,
             outputs={RELOAD: reload}, after=is_link("link40"), needs=(links,)),
        Case("a reload file through 41 links is refused as the system refuses it",
             [CAPTURE, "link41"], files={CAPTURE: capture, RELOAD: earlier},
             setup=link_chain(RELOAD, 41), stdout=header(CAPTURE, "link41"),
             stderr=CANNOT_OPEN_OUTPUT, status=1, needs=(links,)),
        *[Case(f"{name} takes the reload file", [CAPTURE, name], files={CAPTURE: capture},
               stdout=header(CAPTURE, name) + converted,
               needs=(windows_build("the null device of Windows"),))
          for name in ("NUL", "nul", "\\\\.\\NUL")],
        Case("a pipe named by its descriptor takes the reload file",
             [CAPTURE, "/dev/fd/3"], files={CAPTURE: capture},
             stdout=header(CAPTURE, "/dev/fd/3") + converted,
             descriptor=Descriptor(3, holds=reload), needs=(own_proc_self,)),
        Case("a file removed while open, named by its descriptor, takes the reload file",
             [CAPTURE, "/proc/self/fd/3"], files={CAPTURE: capture, "victim.txt": earlier},
             descriptor=Descriptor(3, "victim.txt", removed=True, holds=reload),
             stdout=header(CAPTURE, "/proc/self/fd/3") + converted,
             outputs={"victim.txt": None, "victim.txt (deleted)": None}, needs=(own_proc_self,)),
    ]


def cases(build):
    return (content_cases() + parm_block_cases() + name_cases() + special_file_cases()
            + resolved_name_cases() + fault_cases())


def test_case(case, check):
    check(case)
