"""Input bytes the tables share, and what a text stream makes of them."""

import random
import re


def dos(text: str) -> bytes:
    """The bytes of `text` as a text stream writes them: every LF as CR LF."""
    return text.encode("latin-1").replace(b"\n", b"\r\n")


def garbage(size: int, seed: int, avoid: bytes = b"") -> bytes:
    """`size` bytes from a fixed generator, none of them in `avoid`."""
    rng = random.Random(seed)
    allowed = [b for b in range(256) if b not in avoid]
    return bytes(rng.choice(allowed) for _ in range(size))


def as_read(data: bytes) -> bytes:
    """What a text stream delivers of `data`: up to the first Ctrl-Z, the
    CRs before an LF dropped and every other CR an LF."""
    text = data.split(b"\x1a", 1)[0]
    return re.sub(rb"\r+(?!\n)", lambda crs: b"\n" * len(crs.group()),
                  re.sub(rb"\r+\n", b"\n", text))


def line_pieces(data: bytes, longest: int) -> int:
    """How many lines a reader of at most `longest` characters a line takes
    out of the text `data` (a longer line comes in pieces)."""
    text = as_read(data)
    parts = text.split(b"\n")
    # Every part but the last had an LF; the last is a line only if it is
    # not empty.
    lengths = [len(p) + 1 for p in parts[:-1]] + ([len(parts[-1])] if parts[-1] else [])
    return sum((n + longest - 1) // longest for n in lengths)
