#!/usr/bin/env python3
"""Writes a synthetic image part 2 (filler, no firmware) with a given image sum.

    make_image.py OUT (--sum N | --quidor PROGRAM) [--length N] [--seed N]

The image sum is N (hex 0x1A2B or decimal), or the one that the built quidor
PROGRAM expects, as its --version tells it: the build's default, or the
QUIDOR_IMAGE_SUM of this environment.
"""

import argparse
import re
import subprocess
import sys

# The model beside this script, which the tests import as scripts.image_part2.
import image_part2


def expected_by(quidor: str) -> int:
    """The image sum that the program `quidor` holds images to, here."""
    told = subprocess.run([quidor, "--version"], capture_output=True, text=True)
    match = re.search(r"^expected image sum (0x[0-9A-F]{4}) ", told.stdout, re.MULTILINE)
    if told.returncode != 0 or match is None:
        raise ValueError(f"{quidor} --version names no image sum: {told.stdout.strip()}")
    return image_part2.parse_sum(match.group(1))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the image file to write")
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--sum", help="the image sum: hex (0x1A2B) or decimal")
    which.add_argument("--quidor", metavar="PROGRAM",
                       help="take the sum this built quidor expects")
    parser.add_argument("--length", type=int, default=image_part2.LONGEST_IMAGE,
                        help=f"bytes in the image (default {image_part2.LONGEST_IMAGE})")
    parser.add_argument("--seed", type=int, default=1, help="another seed, other filler")
    options = parser.parse_args()
    try:
        if options.sum is not None:
            target = image_part2.parse_sum(options.sum)
        else:
            target = expected_by(options.quidor)
        if options.length < image_part2.CHECKED_END:
            raise ValueError(f"an image needs at least {image_part2.CHECKED_END} bytes")
        data = image_part2.synthetic_image(options.length, target, options.seed)
    except (OSError, ValueError) as error:
        print(f"make_image.py: {error}", file=sys.stderr)
        return 1
    with open(options.out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
