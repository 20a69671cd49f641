"""What the tools answer to --help and --version, as the tables check it."""

import glob
import os
import re
from typing import Optional

from tests.support.inputs import dos

_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
_LICENSE = os.path.join(_ROOT, "LICENSE")


def page_statuses(program: str) -> set:
    """The exit statuses that the manual page of `program` lists."""
    [page] = glob.glob(os.path.join(_ROOT, "*", f"{program}.1.in"))
    listed, in_section = set(), False
    with open(page, encoding="utf-8") as f:
        for line in f:
            if line.startswith(".Sh "):
                in_section = line.strip() == ".Sh EXIT STATUS"
            elif in_section and re.fullmatch(r"\.It \d+\n", line):
                listed.add(int(line.split()[1]))
    return listed


def summary_statuses(text: str) -> set:
    """The statuses that the "Exit status:" summary of a --help names: each
    number that opens the summary or follows a "; "."""
    summary = text.split("Exit status:", 1)[1].split("\n\n", 1)[0]
    return {int(n) for n in re.findall(r"(?:^|;)\s+(\d+) ", summary)}


def manual(build, program: str) -> str:
    """Where `build`'s `program` --help says its manual is: the manual page,
    but for Windows, whose package holds it as a text file."""
    return f"{program}.txt" if build.host == "windows" else f"{program}(1)"


def help_text(build, program: str, *forms: str):
    """A check of what `program --help` prints: a usage line for each of
    `forms` (the arguments after the program name), lines of at most 79
    characters that end as the host's text does, and the pointer to the
    manual. The rest is prose for the reader, not bytes a script
    relies on."""
    line_end = build.answer("\n").decode("latin-1")

    def check(out: bytes) -> Optional[str]:
        text = out.decode("latin-1")
        if "\n" in text.replace(line_end, "") or (line_end == "\n" and "\r" in text):
            return f"a line that does not end in {line_end!r}"
        lines = text.split(line_end)
        usage = [line.split(program, 1)[1].strip() for line in lines
                 if line.startswith(("Usage: " + program, " " * 7 + program))]
        for form in forms:
            if form not in usage:
                return f"no usage line for {program} {form}: {usage}"
        if any(len(line) > 79 for line in lines):
            return "a line longer than 79 characters"
        if not text.endswith(f"{line_end}{line_end}See {manual(build, program)}.{line_end}"):
            return "does not end with the pointer to the manual"
        named, listed = summary_statuses(text.replace("\r\n", "\n")), page_statuses(program)
        if named != listed:
            return (f"the exit statuses in short are {sorted(named)}, "
                    f"the manual page lists {sorted(listed)}")
        return None
    return check


def copyright_line() -> str:
    """The licence's copyright line, which --version repeats."""
    with open(_LICENSE, encoding="utf-8") as f:
        return next(line.strip() for line in f if line.startswith("Copyright "))


def version_text(build, program: str) -> bytes:
    """What `program --version` prints first: the name, the package and its
    release, the copyright and the licence."""
    return build.answer(f"{program} (nodetools) {build.version}\n{copyright_line()}\n"
                        "License: MIT\n")


def write_error(program: str) -> bytes:
    """What a tool says when its answer cannot be written to a full device."""
    return dos(f"{program}: write error: No space left on device\n")
