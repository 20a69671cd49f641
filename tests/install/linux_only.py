"""What a text for Windows users must not say: the files, devices, shell
and commands of Linux alone. The Windows package's README.txt and manuals
are held to it (check_zip.py), and so are the Windows pages in every build
(lint_man_pages.py --windows). Where Linux must be named, the text says
"on Linux".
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
]


def problems(name: str, text: str) -> list:
    """Each Linux-only passage of `text`, the text named `name`."""
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        for pattern, what in PASSAGES:
            if pattern.search(line):
                found.append(f"{name}:{number}: {what}: {line.strip()!r}")
    return found
