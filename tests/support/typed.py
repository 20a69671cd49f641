"""What a program prints of what the operator typed (a file name, a header
word), and how wide a header word is, as the tables see it.

Linux and WebAssembly programs print it as typed: the UTF-8 of the command
line. A Windows program shows it on a console as typed; to a pipe or a file
it writes it in the console's code page, a character that code page lacks
as one "?". The tables run a Windows program under wine with pipes and files
of this host for its streams and no console at all: it then writes in the
code page a console of its system starts with, the OEM code page, which for
the locale the tables run wine in (C.UTF-8, tests/CMakeLists.txt) is 437.
"""

WINDOWS_CODE_PAGE = "cp437"


def in_code_page(text: str, encoding: str) -> bytes:
    """The bytes of `text` in `encoding`, a character it lacks as "?", as a
    text stream writes them: every LF as CR LF."""
    return text.encode(encoding, errors="replace").replace(b"\n", b"\r\n")


def typed(build, text: str) -> bytes:
    """The bytes of `text`, typed, as `build`'s program writes them to a
    text stream that is no console."""
    return in_code_page(text, WINDOWS_CODE_PAGE if build.host == "windows" else "utf-8")


def width(build, word: str) -> int:
    """The columns a header word takes: its characters on Windows, its bytes
    elsewhere, as the operator's original system counted them."""
    return len(word) if build.host == "windows" else len(word.encode("utf-8"))
