"""End-to-end cases for tesmark, the password table printer.

Parameter save files come from the node operator's system, so most inputs
here have CR LF line ends; everything tesmark writes is a text stream and
ends its lines in CR LF.
"""

import os

from tests.support.answers import help_text, version_text, write_error
from tests.support.case import Case
from tests.support.conditions import directory_read, linux_build, unreadable_file
from tests.support.inputs import dos
from tests.support.setups import make_unreadable
from tests.support.typed import typed, width

PROGRAM = "tesmark"

USAGE = dos(
    "Error - Usage is :\ntesmark filename [ header... ]\n\n"
    "This program is used to extract the password from a\n"
    "Kelvor Q-series parameter save file and format it into\n"
    "a table suitable for operator use.\n"
    "It sends its output to stdout, so it may be redirected\n"
    "to a file or device. Errors are sent to stderr\n"
    "Return codes > 0 correspond to errors.\n")
NO_PASSWORD = dos("Error - No password entry found in file.\n")
READ_ERROR = dos("Error in reading from input file.\n")
MULTIPLE = dos("Warning - Multiple passwords in file. Last one used.\n")
CANNOT_WRITE = dos("Error - Cannot write to standard output.\n")


def open_failed(name: str) -> bytes:
    """The refusal of a save file that cannot be opened, or is not used."""
    return dos(f"Error - Cannot open file '{name}' for reading\n")

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                       "..", "..", "examples", "params.txt")


def table(password: str, header: str = " " * 40) -> bytes:
    """The 24 lines for `password` under the header line `header`, built
    from the layout: character k (from 1) at row k // 10, column k % 10, in
    characters 22 + 4j of its row line, below the digit of label xj."""
    lines = [header, "", "", "", "",
             " " * 20 + "  ".join(f"x{j}" for j in range(10))]
    for row in range(9):
        cells = [" "] * 40
        for column in range(10):
            k = 10 * row + column
            if 1 <= k <= len(password):
                cells[4 * column + 1] = password[k - 1]
        lines += ["", " " * 17 + f"{row}x " + "".join(cells)]
    return dos("".join(line + "\n" for line in lines))


def save_file(*lines: str) -> dict:
    """A parameter save file as the operator's system writes it."""
    return {"params.txt": dos("".join(line + "\n" for line in lines))}


# Two header words of 4 and 9 characters and a 12-character password, every
# byte of the 24 lines written out by hand.
TABLE_BY_HAND = (
    b" " * 32 + b"Node Passwords \r\n"
    b"\r\n"
    b"\r\n"
    b"\r\n"
    b"\r\n"
    b"                    x0  x1  x2  x3  x4  x5  x6  x7  x8  x9\r\n"
    b"\r\n"
    b"                 0x      T   r   4   v   3   l   !   n   g  \r\n"
    b"\r\n"
    b"                 1x  #   9   9                              \r\n"
    b"\r\n"
    b"                 2x                                         \r\n"
    b"\r\n"
    b"                 3x                                         \r\n"
    b"\r\n"
    b"                 4x                                         \r\n"
    b"\r\n"
    b"                 5x                                         \r\n"
    b"\r\n"
    b"                 6x                                         \r\n"
    b"\r\n"
    b"                 7x                                         \r\n"
    b"\r\n"
    b"                 8x                                         \r\n")

LONG_PASSWORD = "".join(chr(ord("!") + i % 94) for i in range(118))


def script_name_cases(build):
    """A save file named in other scripts than Latin, and header words in
    them: the file is read, the words are centred by the columns they take
    and shown as typed; a name that does not open is shown as typed."""
    words = ["Élodie", "Ωμέγα", "журнал"]
    blanks = (80 - sum(width(build, word) + 1 for word in words)) // 2
    header = b" " * blanks + typed(build, "".join(word + " " for word in words))
    grid = table("Qv7-Lk2mRt9", "").split(b"\r\n", 1)[1]
    name = "Ελληνικά/παράμετροι.txt"
    return [
        Case("a Greek save file under header words of three scripts", [name, *words],
             files={name: dos("Password = Qv7-Lk2mRt9\n")}, stdout=header + b"\r\n" + grid),
        Case("a Cyrillic name that cannot be opened is shown as typed", ["Пароли.txt"],
             stderr=typed(build, "Error - Cannot open file 'Пароли.txt' for reading\n"),
             status=2),
        Case("a password byte is written as it is, whatever the header", ["params.txt", "Ωμέγα"],
             files={"params.txt": b"Password=\xe9t\xe9\r\n"},
             stdout=b" " * ((80 - width(build, "Ωμέγα") - 1) // 2) + typed(build, "Ωμέγα ")
             + b"\r\n" + table("\xe9t\xe9", "").split(b"\r\n", 1)[1]),
    ]


def cases(build):
    result = script_name_cases(build) + [
        # The command line and the file.
        Case("usage without a file name", [], stderr=USAGE, status=1),
        Case("usage with standard output on a full device", [], stderr=USAGE,
             status=1, stdout_to="/dev/full"),
        Case("open failure shows the name as typed", ["no such/../Params.TXT"],
             stderr=dos("Error - Cannot open file 'no such/../Params.TXT' for reading\n"),
             status=2),
        Case("open failure on an unreadable file", ["locked.txt"],
             setup=make_unreadable("locked.txt", dos("Password=abc\n")),
             needs=unreadable_file,
             stderr=dos("Error - Cannot open file 'locked.txt' for reading\n"), status=2),
        Case("a directory is a read error", ["saves"], dirs=["saves"],
             stderr=READ_ERROR, status=3,
             needs=(directory_read,)),

        # A table written out by hand, and the first table line.
        Case("two header words and 12 characters, every byte by hand",
             ["params.txt", "Node", "Passwords"],
             files=save_file("Callsign = KX0NOD-1", "Password = Tr4v3l!ng#99", "Beacon = 30"),
             stdout=TABLE_BY_HAND),
        Case("no header: 40 blanks", ["params.txt"], files=save_file("Password=abc"),
             stdout=table("abc")),
        Case("one header word of 4 characters: 37 blanks", ["params.txt", "Node"],
             files=save_file("Password=abc"), stdout=table("abc", " " * 37 + "Node ")),
        Case("header width 78: one blank", ["params.txt", "a" * 40, "b" * 36],
             files=save_file("Password=abc"),
             stdout=table("abc", " " + "a" * 40 + " " + "b" * 36 + " ")),
        Case("header width 79: no blank", ["params.txt", "a" * 78],
             files=save_file("Password=abc"), stdout=table("abc", "a" * 78 + " ")),
        Case("header width 80: no blank", ["params.txt", "a" * 79],
             files=save_file("Password=abc"), stdout=table("abc", "a" * 79 + " ")),
        Case("header wider than a 16-bit count: no blank", ["params.txt", "h" * 40000],
             files=save_file("Password=abc"), stdout=table("abc", "h" * 40000 + " "),
             needs=(linux_build("Windows takes no command line past 32,767 characters"),)),

        # Which line is the Password line, and what its value is.
        Case("blanks around the = are skipped", ["params.txt"],
             files=save_file("Password   =   pa ss  "), stdout=table("pa ss  ")),
        Case("a tab after the = is part of the value", ["params.txt"],
             files=save_file("Password=\t x"), stdout=table("\t x")),
        Case("the key may go on before the =", ["params.txt"],
             files=save_file("Passwords : node = k3y=v"), stdout=table("k3y=v")),
        Case("a byte above 127 prints as the byte it is", ["params.txt"],
             files={"params.txt": b"Password=\xe9t\xe9\r\n"}, stdout=table("\xe9t\xe9")),
        Case("a NUL byte ends the line piece", ["params.txt"],
             files={"params.txt": b"Password=ab\0cd\r\nPass\0word=x\r\n"},
             stdout=table("ab")),
        Case("a Password line without = has an empty value", ["params.txt"],
             files=save_file("Password secret"), stdout=table("")),
        Case("the key alone is a Password line with an empty value", ["params.txt"],
             files=save_file("Password"), stdout=table("")),
        Case("the key alone as the last line without line end", ["params.txt"],
             files={"params.txt": dos("Alias=HILL\n") + b"Password"}, stdout=table("")),
        Case("nothing but blanks after the = is an empty value", ["params.txt"],
             files=save_file("Password  =  "), stdout=table("")),
        Case("a tab ends the blanks skipped after the =", ["params.txt"],
             files=save_file("Password= \tx"), stdout=table("\tx")),
        Case("several Password lines: the last one, with a warning", ["params.txt"],
             files=save_file("Password=first", "Alias=HILL", "Password=second",
                             "Password=third"),
             stderr=MULTIPLE, stdout=table("third")),
        Case("a last line without line end is used", ["params.txt"],
             files={"params.txt": dos("Alias=HILL\n") + b"Password=tail"},
             stdout=table("tail")),
        Case("a CR ends the line: the value ends before it", ["params.txt"],
             files={"params.txt": b"Password=ab\rc\r\n"}, stdout=table("ab")),
        Case("a CR ends the line: the key cut by one is no Password line", ["params.txt"],
             files={"params.txt": b"Pass\rword=ab\r\n"}, stderr=NO_PASSWORD, status=4),
        Case("the CRs before an LF never reach the value", ["params.txt"],
             files={"params.txt": b"Password=abc\r\r\n"}, stdout=table("abc")),
        Case("a Ctrl-Z after the Password line ends the file", ["params.txt"],
             files={"params.txt": dos("Password=kept\n") + b"\x1aPassword=lost\r\n"},
             stdout=table("kept")),
        Case("the rest of a line over 127 characters is a line of its own",
             ["params.txt"], files=save_file("x" * 127 + "Password=rest"),
             stdout=table("rest")),
        Case("a Password line over 127 characters gives two Password lines",
             ["params.txt"], files=save_file("Password=" + "v" * 118 + "Password=two"),
             stderr=MULTIPLE, stdout=table("two")),

        # How much of the password the grid shows.
        Case("10 characters: the tenth at position 10", ["params.txt"],
             files=save_file("Password=0123456789"), stdout=table("0123456789")),
        Case("89 characters fill the grid", ["params.txt"],
             files=save_file("Password=" + LONG_PASSWORD[:89]),
             stdout=table(LONG_PASSWORD[:89])),
        Case("118 characters: only the first 89 are shown", ["params.txt"],
             files=save_file("Password=" + LONG_PASSWORD),
             stdout=table(LONG_PASSWORD[:89])),

        # Standard output that cannot be written is no success.
        Case("standard output on a full device", ["params.txt"],
             files=save_file("Password=abc"), stdout_to="/dev/full",
             stderr=CANNOT_WRITE, status=5),
        Case("standard output on a full device after the warning", ["params.txt"],
             files=save_file("Password=a", "Password=b"), stdout_to="/dev/full",
             stderr=MULTIPLE + CANNOT_WRITE, status=5),
    ]

    # Files without a Password line: standard output stays empty.
    no_password = {
        "an empty file": b"",
        "no line begins with the key": dos("Callsign=KX0NOD-1\nAlias Password=abc\n"),
        "a lower-case key": dos("password=abc\n"),
        "an upper-case key": dos("PASSWORD=abc\n"),
        "a blank before the key": dos(" Password=abc\n"),
        "a line shorter than the key": dos("Passwor\n"),
        "the key without its last letter": dos("Passwor=abc\n"),
        "a line that begins with a NUL byte": b"\0Password=abc\r\n",
        "a Ctrl-Z before the only Password line": dos("Alias=HILL\n") + b"\x1a" + dos(
            "Password=abc\n"),
    }
    for what, data in no_password.items():
        result.append(Case(f"no Password line: {what}", ["params.txt"],
                           files={"params.txt": data}, stderr=NO_PASSWORD, status=4))

    # --help and --version only as the sole argument, on standard output,
    # which is checked as the table is; a save file named like an option is
    # reached through ./ and stays a save file.
    result += [
        Case("--help shows every form of the command line", ["--help"],
             stdout=help_text(build, "tesmark", "[--] filename [header...]",
                              "--help | --version")),
        Case("--version names the tool, its release and its licence", ["--version"],
             stdout=version_text(build, "tesmark")),
        Case("--version to a full device is a write failure", ["--version"],
             stdout_to="/dev/full", stderr=write_error("tesmark"), status=5),
        Case("-- ends the options: a save file named --version", ["--", "--version", "Node"],
             files={"--version": dos("Password=abc\n")}, stdout=table("abc", " " * 37 + "Node ")),
        Case("a save file named --help is read through ./", ["./--help"],
             files={"--help": dos("Password=abc\n")}, stdout=table("abc")),
        Case("--help followed by a header word is a save file named --help",
             ["--help", "Node"], files={"--help": dos("Password=abc\n")},
             stdout=table("abc", " " * 37 + "Node ")),
        Case("an option in another case is a file name", ["--Version"],
             stderr=dos("Error - Cannot open file '--Version' for reading\n"), status=2),
    ]

    # The file and the header that examples/run shows.
    with open(EXAMPLE, "rb") as f:
        example = f.read()
    # With its lines ended by a CR alone or by an LF, it gives the grid of
    # its CR LF copy.
    for name, end in [("", b"\r\n"), (" with CR line ends", b"\r"),
                      (" with LF line ends", b"\n")]:
        result.append(Case("the shipped example" + name,
                           ["params.txt", "Node", "HILLTP", "password", "table"],
                           files={"params.txt": example.replace(b"\r\n", end)},
                           stdout=table("Qv7-Lk2mRt9#Wx4eHz6_Np3s",
                                        " " * 26 + "Node HILLTP password table ")))
    return result


def test_case(case, check):
    check(case)
