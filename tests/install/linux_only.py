"""What a text for Windows users must not say: the files, devices, shell
and commands of Linux alone, and what Unix files have that Windows' do not
or has otherwise (a name hidden by its leading dot, permission bits and
owners, signals, the ./ path and the dangling link). The Windows package's
README.txt and manuals are held to it (check_zip.py), and so are the
Windows pages in every build (lint_man_pages.py --windows). Where Linux
must be named, the text says "on Linux".
"""

import re

PASSAGES = [
    (re.compile(r"/proc\b"), "a /proc path"),
    (re.compile(r"/dev/"), "a /dev path"),
    (re.compile(r"/usr/"), "a /usr path"),
    (re.compile(r"~/"), "a path in the home directory"),
    (re.compile(r"\bFIFOs?\b"), "a FIFO"),
    (re.compile(r"\bexport "), "the shell's export"),
    (re.compile(r"^\s*\$ ", re.MULTILINE), "a shell prompt"),
    (re.compile(r"\bsudo\b|\bapt(-get)? "), "a Debian command"),
    (re.compile(r"\b(unix2dos|sed|chmod|ln -s)\b"), "a Linux command"),
    (re.compile(r"(?<!on )\bLinux\b"), "Linux other than as 'on Linux'"),
    (re.compile(r"\bhidden\b"), "a name hidden by its leading dot"),
    (re.compile(r"\bpermission bits\b|\bowners?\b"), "Unix permissions and owners"),
    (re.compile(r"\bsignals?\b|\bSIG[A-Z]{3,}\b"), "a signal"),
    (re.compile(r"(?<![\w.])\.\.?/"), "a ./ or ../ path"),
    (re.compile(r"\bdangling\b"), "a dangling link"),
    (re.compile(r"\b(file )?descriptors?\b|\bdevice nodes?\b"), "a Unix file's notions"),
]


def problems(name: str, text: str) -> list:
    """Each Linux-only passage of `text`, the text named `name`. A passage
    may go on into the next line, as a filled paragraph breaks it; it is
    told at the line where it begins."""
    found = []
    lines = text.splitlines()
    for number, line in enumerate(lines, 1):
        following = lines[number].lstrip() if number < len(lines) else ""
        joined = line + " " + following
        for pattern, what in PASSAGES:
            if any(match.start() < len(line) for match in pattern.finditer(joined)):
                found.append(f"{name}:{number}: {what}: {line.strip()!r}")
    return found
