"""Hostile input for tesmark: garbage, endless lines and files that hold
nothing. The password printer ends in one of its statuses and never breaks
its grid.
"""

from tests.support.case import Case, Inject
from tests.support.conditions import (closed_descriptors, console_seen, linux_build,
                                      own_proc_self, under_strace)
from tests.support.inputs import garbage

from tesmark_cases import (CANNOT_WRITE, MULTIPLE, NO_PASSWORD, READ_ERROR, open_failed, save_file,
                           table)

PROGRAM = "tesmark"


# A console that is one of the files.
console_is_a_file = (console_seen,)


def cases(build):
    # No line piece of this garbage can begin with the key (it holds no P),
    # and none of it ends the file early (it holds no Ctrl-Z).
    noise = garbage(100_000, seed=21, avoid=b"P\x1a")
    return [
        Case("binary garbage holds no password", ["params.txt"],
             files={"params.txt": noise}, stderr=NO_PASSWORD, status=4),
        Case("a file of nothing but CRs holds no password", ["params.txt"],
             files={"params.txt": b"\r" * 100_000}, stderr=NO_PASSWORD, status=4),
        Case("a file of nothing but Ctrl-Z holds no password", ["params.txt"],
             files={"params.txt": b"\x1a" * 1_000}, stderr=NO_PASSWORD, status=4),
        Case("a Password line of 10,000 characters shows its first 89", ["params.txt"],
             files=save_file("Password=" + "abcdefghij" * 1_000),
             stdout=table(("abcdefghij" * 9)[:89])),
        Case("garbage around the Password line does not reach the grid", ["params.txt"],
             files={"params.txt": noise + b"\r\nPassword=s3cret\r\n" + noise},
             stdout=table("s3cret")),

        # A closed standard output is not the save file under another
        # descriptor: the table cannot be written, and that is a failure.
        Case("a closed standard output is a write failure", ["params.txt"],
             files=save_file("Password=abc"), closed=(1,), stderr=CANNOT_WRITE, status=5,
             needs=(closed_descriptors,)),
        Case("every standard descriptor closed: the run still fails", ["params.txt"],
             files=save_file("Password=abc"), closed=(0, 1, 2), status=5,
             needs=(closed_descriptors,)),
        # A console stream that writes into the save file would append the
        # grid to it or write it over the file: the file is not used, and it
        # keeps every byte. The refusal goes to the other stream.
        Case("stdout appended to the save file is refused", ["params.txt"],
             files=save_file("Password=abc"), append_stdout_to="params.txt",
             stderr=open_failed("params.txt"), status=2, needs=console_is_a_file),
        Case("stdout opened on the save file itself is refused", ["params.txt"],
             files=save_file("Password=abc"), update_stdout_of="params.txt",
             stderr=open_failed("params.txt"), status=2,
             needs=console_is_a_file + (linux_build("1<>, which Command Prompt does not have"),)),
        Case("stderr appended to the save file: the refusal on stdout", ["params.txt"],
             files=save_file("Password=abc"), append_stderr_to="params.txt",
             stdout=open_failed("params.txt"), status=2, needs=console_is_a_file),
        Case("both console streams on the save file: refused, told nowhere", ["params.txt"],
             files=save_file("Password=abc"), append_stdout_to="params.txt",
             append_stderr_to="params.txt", status=2, needs=console_is_a_file),
        # A name that leads to the console's file only once it is open.
        Case("a save file named through /proc/self/fd/1 as stdout is refused",
             ["/proc/self/fd/1"], files=save_file("Password=abc"),
             append_stdout_to="params.txt", stderr=open_failed("/proc/self/fd/1"), status=2,
             needs=console_is_a_file + (own_proc_self,)),
        Case("a read error in the save file", ["params.txt"],
             files=save_file("Password=abc"), inject=Inject("params.txt", "read", 1),
             stderr=READ_ERROR, status=3, needs=(under_strace,)),
        # What was read before a read error may not be all there is: the
        # Password line found first is no password the file is known to end
        # with.
        Case("a Password line, then a read error: no grid", ["params.txt"],
             files=save_file("Password=early", *["Alias=HILL"] * 10_000, "Password=late"),
             inject=Inject("params.txt", "read", 2), stderr=READ_ERROR, status=3,
             needs=(under_strace,)),
        # The count of Password lines stops at its largest value: as many as
        # 65,536 are more than one, never none.
        Case("65,536 Password lines are more than one", ["params.txt"],
             files=save_file(*["Password=again"] * 65_536), stderr=MULTIPLE,
             stdout=table("again")),
    ]


def test_case(case, check):
    check(case)
