"""Image part 2 as quidor sees it: its layout, its image sum, and synthetic
images for the examples and the tests.

A synthetic image is filler bytes from a fixed generator, with the first
word of the checked region chosen so that the image sum comes out as asked.
It is not firmware and runs on no node.
"""

import os
import re

CODE_AREA = 26974
HELP_TEXT_AREA = 1698
LONGEST_IMAGE = CODE_AREA + HELP_TEXT_AREA  # 28,672
CHECKED_START = 4224
CHECKED_END = 26972  # excluded: the last word of the code area is not summed
ADJUSTED_WORD = CHECKED_START

_HERE = os.path.dirname(os.path.abspath(__file__))


def image_sum(data: bytes) -> int:
    """The little-endian words of the checked region added up modulo 65,536."""
    if len(data) < CHECKED_END:
        raise ValueError(f"{len(data)} bytes: the checked region needs {CHECKED_END}")
    total = 0
    for at in range(CHECKED_START, CHECKED_END, 2):
        total += data[at] | data[at + 1] << 8
    return total & 0xFFFF


def filler(length: int, seed: int = 1) -> bytes:
    """`length` bytes from a linear congruential generator: the same every time."""
    state = seed & 0xFFFFFFFF
    out = bytearray(length)
    for at in range(length):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out[at] = state >> 16 & 0xFF
    return bytes(out)


def synthetic_image(length: int, target_sum: int, seed: int = 1) -> bytes:
    """An image of `length` bytes whose image sum is `target_sum`."""
    data = bytearray(filler(length, seed))
    data[ADJUSTED_WORD:ADJUSTED_WORD + 2] = b"\0\0"
    word = (target_sum - image_sum(data)) & 0xFFFF
    data[ADJUSTED_WORD:ADJUSTED_WORD + 2] = word.to_bytes(2, "little")
    return bytes(data)


def parse_sum(text: str) -> int:
    """An image sum as QUIDOR_IMAGE_SUM takes it: hex with 0x, or decimal."""
    text = text.strip()
    value = int(text[2:], 16) if text.lower().startswith("0x") else int(text, 10)
    if not 0 <= value <= 0xFFFF:
        raise ValueError(f"{text}: an image sum is 0 to 65535")
    return value


def configured_sum(build_dir: str) -> int:
    """The QUIDOR_IMAGE_SUM that the build in `build_dir` was configured with."""
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as f:
        match = re.search(r"^QUIDOR_IMAGE_SUM:\w+=(.*)$", f.read(), re.MULTILINE)
    if match is None:
        raise ValueError(f"{build_dir}: no QUIDOR_IMAGE_SUM in its CMakeCache.txt")
    return parse_sum(match.group(1))


def default_sum() -> int:
    """The default QUIDOR_IMAGE_SUM, read from the build file that sets it."""
    with open(os.path.join(_HERE, "..", "cmake", "ImageSum.cmake"), encoding="utf-8") as f:
        match = re.search(r'set\(QUIDOR_IMAGE_SUM "([^"]+)" CACHE', f.read())
    return parse_sum(match.group(1))
