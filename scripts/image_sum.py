#!/usr/bin/env python3
"""Prints the image sum of an image part 2 in the form QUIDOR_IMAGE_SUM takes.

    image_sum.py FILE

It prints what `quidor --image-sum FILE` prints, for use where no quidor
is built yet: give the value to quidor in the environment, or build it in:
    export QUIDOR_IMAGE_SUM=0x....
    cmake --preset default -DQUIDOR_IMAGE_SUM=0x....
"""

import sys

# The model beside this script, which the tests import as scripts.image_part2.
import image_part2


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: image_sum.py FILE", file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], "rb") as f:
            data = f.read()
        total = image_part2.image_sum(data)
    except (OSError, ValueError) as error:
        print(f"image_sum.py: {error}", file=sys.stderr)
        return 1
    if not image_part2.CODE_AREA <= len(data) <= image_part2.LONGEST_IMAGE:
        # The sum is still shown, but quidor would refuse this file.
        print(f"image_sum.py: {sys.argv[1]} has {len(data)} bytes; image part 2 has "
              f"{image_part2.CODE_AREA} to {image_part2.LONGEST_IMAGE}", file=sys.stderr)
    print(f"0x{total:04X}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
