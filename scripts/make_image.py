#!/usr/bin/env python3
"""Writes a synthetic image part 2 (filler, no firmware) with a given image sum.

    make_image.py OUT [--sum N | --build DIR] [--length N] [--seed N]

The image sum is N (hex 0x1A2B or decimal), or the one the build in DIR was
configured with, or else the build's default QUIDOR_IMAGE_SUM.
"""

import argparse
import sys

import image_part2


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the image file to write")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--sum", help="the image sum: hex (0x1A2B) or decimal")
    which.add_argument("--build", metavar="DIR", help="take the sum configured in this build")
    parser.add_argument("--length", type=int, default=image_part2.LONGEST_IMAGE,
                        help=f"bytes in the image (default {image_part2.LONGEST_IMAGE})")
    parser.add_argument("--seed", type=int, default=1, help="another seed, other filler")
    options = parser.parse_args()
    try:
        if options.sum is not None:
            target = image_part2.parse_sum(options.sum)
        elif options.build is not None:
            target = image_part2.configured_sum(options.build)
        else:
            target = image_part2.default_sum()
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
