"""Hostile input for quidor: garbage images and help texts, and names that
cannot be read. Every input file comes out unchanged; an image that is not
the supported release never gets past the image sum.
"""

from harness import Case, dos
from hostile import garbage, make_unreadable, root_reason
from quidor_cases import (BANNER, HELP, WRONG_IMAGE, accepted, image_part2, refused,
                          without_setting)

TEXT_NOT_OPENED = dos("Error: text file can not be opened.\n")
IMAGE_NOT_OPENED = dos("Error: Q7R binary file can not be opened.\n")


def cases(settings):
    target = image_part2.parse_sum(settings["image_sum"])
    image = image_part2.synthetic_image(image_part2.LONGEST_IMAGE, target, 3)
    noise = garbage(28_000, seed=11)
    assert image_part2.image_sum(noise) != target, "pick another seed"
    return without_setting([
        refused("a garbage image is refused by its image sum", noise, WRONG_IMAGE, 9),
        accepted("a garbage help text is programmed byte for byte", image,
                 garbage(1_500, seed=12)),
        accepted("a garbage help text too large for the area is written whole", image,
                 garbage(40_000, seed=13)),
        accepted("a help text of nothing but LFs leaves only the NUL", image, b"\n" * 10_000),
        accepted("a help text of 10,000-character lines", image,
                 dos(("x" * 10_000 + "\n") * 3)),
        Case("an unreadable image cannot be opened", ["locked", "out", "help.txt"],
             files={"help.txt": HELP}, setup=make_unreadable("locked", image),
             skip=root_reason, linux_only="a file made unreadable by its Unix mode",
             stdout=BANNER + IMAGE_NOT_OPENED, status=3,
             outputs={"out": None}),
        Case("an unreadable help text cannot be opened", ["img", "out", "locked"],
             files={"img": image}, setup=make_unreadable("locked", HELP),
             skip=root_reason, linux_only="a file made unreadable by its Unix mode",
             stdout=BANNER + TEXT_NOT_OPENED, status=5,
             outputs={"out": b""}),
    ])
