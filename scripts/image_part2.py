"""Image part 2 as quidor sees it: its layout, its image sum, and synthetic
images for the examples and the tests.

A synthetic image is filler bytes from a fixed generator, with the first
word of the checked region chosen so that the image sum comes out as asked.
It is not firmware and runs on no node.
"""

import re

CODE_AREA = 26974
HELP_TEXT_AREA = 1698
LONGEST_IMAGE = CODE_AREA + HELP_TEXT_AREA  # 28,672
CHECKED_START = 4224
CHECKED_END = 26972  # excluded: the last word of the code area is not summed
ADJUSTED_WORD = CHECKED_START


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


# Blanks, tabs, CR and LF around the value are passed over, so that the
# output of `quidor --image-sum` (which ends in CR LF) can be used as it is.
# The digits are ASCII only: int() alone would take a sign, _ between
# digits and the digits of other scripts, which quidor refuses.
_SETTING = re.compile(r"[ \t\r\n]*(?:0[xX](?P<hex>[0-9A-Fa-f]+)|(?P<decimal>[0-9]+))[ \t\r\n]*")


def parse_sum(text: str) -> int:
    """An image sum as QUIDOR_IMAGE_SUM and the build take it: 0x and hex
    digits in any case, or decimal digits, 0 to 65535, leading zeros
    allowed. Raises ValueError for anything else, as quidor refuses it."""
    match = _SETTING.fullmatch(text)
    if match is None:
        raise ValueError(f"{text!r} is not an image sum: give hex (0x1A2B) or decimal")
    if match["hex"] is not None:
        digits, base, widest = match["hex"], 16, 4
    else:
        digits, base, widest = match["decimal"], 10, 5
    # Any number of leading zeros is taken; the digits after them are
    # counted before they are converted, so that no overlong value is.
    digits = digits.lstrip("0") or "0"
    if len(digits) > widest or int(digits, base) > 0xFFFF:
        raise ValueError(f"{text!r} is not an image sum: it is past 65535")
    return int(digits, base)
