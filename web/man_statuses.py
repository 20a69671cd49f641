"""The exit statuses of a tool and their meanings, in its manual page's words.

The page shows each run's status with what it means; the words are the
ones the tool's manual page gives in its EXIT STATUS list, taken from the
page when the page is built, so that the two never say different things.

    statuses(path) -> {"0": "The capture was converted, or --help ...", ...}

Only the few mdoc macros the lists use are known; any other fails the build
rather than showing a meaning that lost a word.
"""

import re

# Characters that close up to the word before them, as mdoc sets them.
CLOSING = {",", ".", ";", ":", ")", "?", "!"}
ESCAPES = [("\\-", "-"), ("\\&", ""), ("\\(aq", "'"), ("\\e", "\\")]


def unescape(text: str) -> str:
    for escape, character in ESCAPES:
        text = text.replace(escape, character)
    return text


def macro_words(name: str, macro: str, words: list) -> str:
    """A macro line as text: its words as the macro sets them, and the
    closing punctuation after them."""
    tail = ""
    while words and words[-1] in CLOSING:
        tail = words.pop() + tail
    words = [unescape(w) for w in words]
    if macro == "Fl":
        text = " ".join("-" + w for w in words) if words else "-"
    elif macro == "Sq":
        text = "'" + " ".join(words) + "'"
    elif macro == "Dq":
        text = '"' + " ".join(words) + '"'
    elif macro == "Xr":
        text = f"{words[0]}({words[1]})"
    elif macro == "Nm":
        text = " ".join(words) if words else name
    elif macro in ("Ar", "Ev", "Pa", "Cm", "Li", "Ql", "Em", "Sy"):
        text = " ".join(words)
    else:
        raise ValueError(f"the EXIT STATUS list uses .{macro}, which man_statuses.py does not know")
    return text + tail


def statuses(path: str) -> dict:
    name = re.sub(r"\.\d$", "", path.rsplit("/", 1)[-1])
    meanings = {}
    in_section = in_list = False
    status = None
    with open(path, encoding="utf-8") as page:
        for line in page:
            line = line.rstrip("\n")
            if line.startswith(".Sh "):
                in_section = line == ".Sh EXIT STATUS"
                continue
            if not in_section:
                continue
            if line.startswith(".Bl "):
                in_list = True
            elif line == ".El":
                break
            elif in_list and line.startswith(".It "):
                status = line.split()[1]
                meanings[status] = []
            elif in_list and status is not None:
                if line.startswith("."):
                    macro, *words = line[1:].split()
                    meanings[status].append(macro_words(name, macro, words))
                else:
                    meanings[status].append(unescape(line))
    if not meanings:
        raise ValueError(f"{path}: no EXIT STATUS list")
    return {status: re.sub(r"\s+", " ", " ".join(parts)).strip()
            for status, parts in meanings.items()}
