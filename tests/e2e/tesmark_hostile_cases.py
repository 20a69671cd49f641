"""Hostile input for tesmark: garbage, endless lines and files that hold
nothing. The password printer ends in one of its statuses and never breaks
its grid.
"""

from tests.support.case import Case, Inject
from tests.support.conditions import closed_descriptors, under_strace
from tests.support.inputs import garbage

from tesmark_cases import CANNOT_WRITE, NO_PASSWORD, READ_ERROR, save_file, table

PROGRAM = "tesmark"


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
        Case("a read error in the save file", ["params.txt"],
             files=save_file("Password=abc"), inject=Inject("params.txt", "read", 1),
             stderr=READ_ERROR, status=3, needs=(under_strace,)),
    ]


def test_case(case, check):
    check(case)
