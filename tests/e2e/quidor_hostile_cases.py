"""Hostile input for quidor: garbage images and help texts, and names that
cannot be read. Every input file comes out unchanged; an image that is not
the supported release never gets past the image sum.
"""

from scripts import image_part2
from tests.support.case import Case, Inject
from tests.support.conditions import (closed_descriptors, console_seen, linux_build,
                                      loop_device, own_proc_self, under_strace, unreadable_file)
from tests.support.inputs import dos, garbage
from tests.support.setups import (hard_link, has_mode, in_order, is_link, make_fifo, make_unreadable,
                                  on_loop_device, set_mode, symlink)

from quidor_cases import (BANNER, HELP, HELP_TEXT_FAILED, IMAGE_NOT_OPENED, OUTPUT_NOT_CREATED,
                          SAME_BINARY_NAMES,
                          SAME_TEXT_AND_OUTPUT, TEXT_NOT_OPENED, WRONG_IMAGE, accepted,
                          capacity_report, help_text_area, refused, too_large, without_setting)

PROGRAM = "quidor"


def special_file_cases(image):
    """Files that are not regular files, names that lead to the output only
    once it exists, and standard streams that are closed or are an input."""
    area = help_text_area(HELP)
    programmed = image[:image_part2.CODE_AREA] + area
    # A console that is one of the files.
    console_is_a_file = (console_seen,)
    dangling_link = linux_build("a link that leads nowhere, which wine shows as no file")
    fifo_and_link = in_order(make_fifo("fifo"), symlink("fifo", "link"))

    disk = image + b"\0" * (-len(image) % 512)
    loop = on_loop_device("disk.img", disk, ["loop", "other"])
    text_disk = HELP + b"\0" * (-len(HELP) % 512)
    text_on_loop = on_loop_device("text.img", text_disk, ["loop"], nodes=("node2",))
    earlier = b"the new image of an earlier run"
    return [
        # Refused by name before anything is opened: a FIFO nobody writes to
        # would hold the run at its open for ever.
        Case("a FIFO image and a link to it are one file",
             ["fifo", "link", "help.txt"], files={"help.txt": HELP}, setup=fifo_and_link,
             stdout=BANNER + SAME_BINARY_NAMES, status=2, timeout=20,
             needs=(linux_build("a FIFO, which Windows does not have"),)),
        Case("a block device image and a link to it are one file",
             ["loop", "other", "help.txt"], files={"help.txt": HELP}, setup=loop[0],
             after=loop[1], stdout=BANNER + SAME_BINARY_NAMES, status=2,
             needs=(linux_build("a Linux loop device"), loop_device)),
        Case("a help text on a block device and its second node as output",
             ["img", "node2", "loop"], files={"img": image}, setup=text_on_loop[0],
             after=text_on_loop[1], stdout=BANNER + SAME_TEXT_AND_OUTPUT, status=2,
             needs=(linux_build("a Linux loop device"), loop_device)),

        # Standard output or error that is the new image: refused before it
        # is touched, on the other stream; standard output before the banner.
        Case("stdout as the new image by name: refused before the banner",
             ["img", "/dev/stdout", "help.txt"],
             files={"img": image, "help.txt": HELP, "new.bin": earlier},
             append_stdout_to="new.bin", stderr=OUTPUT_NOT_CREATED, status=4,
             needs=(linux_build("/dev/stdout by that name"), console_seen)),
        Case("a pipe on stdout named as the new image: refused before the banner",
             ["img", "/dev/stdout", "help.txt"], files={"img": image, "help.txt": HELP},
             stderr=OUTPUT_NOT_CREATED, status=4,
             needs=(linux_build("/dev/stdout by that name"), console_seen)),
        Case("stdout appended to the new image: refused, the file as it was",
             ["img", "new.bin", "help.txt"],
             files={"img": image, "help.txt": HELP, "new.bin": earlier},
             append_stdout_to="new.bin", stderr=OUTPUT_NOT_CREATED, status=4,
             needs=console_is_a_file),
        Case("stderr appended to the new image: the refusal on stdout",
             ["img", "new.bin", "help.txt"],
             files={"img": image, "help.txt": HELP, "new.bin": earlier},
             append_stderr_to="new.bin", stdout=BANNER + OUTPUT_NOT_CREATED, status=4,
             needs=console_is_a_file),

        # The help text under a name that leads to the output only once the
        # output is created: found on the open files, before it is read, and
        # the output that the run created for nothing is removed again.
        Case("the output named through ./ as the help text is refused",
             ["img", "new.bin", "./new.bin"], files={"img": image},
             stdout=BANNER + SAME_TEXT_AND_OUTPUT, status=2, outputs={"new.bin": None}),
        Case("a dangling link to the output as the help text is refused",
             ["img", "new.bin", "dangling"], files={"img": image},
             setup=symlink("new.bin", "dangling"),
             stdout=BANNER + SAME_TEXT_AND_OUTPUT, status=2, outputs={"new.bin": None},
             needs=(dangling_link,)),
        Case("the help text as output, read through /proc/self/fd, keeps its bytes",
             ["img", "new", "/proc/self/fd/4"], files={"img": image, "new": HELP},
             stdout=BANNER + SAME_TEXT_AND_OUTPUT, status=2, needs=(own_proc_self,)),
        Case("the output through /proc/self/fd as the help text is refused",
             ["img", "new.bin", "/proc/self/fd/4"], files={"img": image},
             stdout=BANNER + SAME_TEXT_AND_OUTPUT, status=2, outputs={"new.bin": None},
             needs=(own_proc_self,)),

        # Standard output or error that is an input: nothing is written there,
        # and the refusal goes to the other one.
        Case("stdout appended to the image is refused", ["img", "out", "help.txt"],
             files={"img": image, "help.txt": HELP}, append_stdout_to="img",
             stderr=SAME_BINARY_NAMES, status=2, outputs={"out": None}, needs=console_is_a_file),
        Case("stdout appended to the help text is refused", ["img", "out", "help.txt"],
             files={"img": image, "help.txt": HELP}, append_stdout_to="help.txt",
             stderr=SAME_BINARY_NAMES, status=2, outputs={"out": None}, needs=console_is_a_file),
        Case("stderr appended to the image: the refusal on stdout",
             ["img", "out", "help.txt"], files={"img": image, "help.txt": HELP},
             append_stderr_to="img", stdout=SAME_BINARY_NAMES, status=2, outputs={"out": None},
             needs=console_is_a_file),
        Case("the image sum written into its own image is refused", ["--image-sum", "img"],
             files={"img": image}, append_stdout_to="img", stderr=SAME_BINARY_NAMES, status=2,
             needs=console_is_a_file),

        # The new image takes the place of the file the output's name leads
        # to: a link stays a link, the file keeps its permission bits.
        Case("an output named through a link: the link kept, its file replaced",
             ["img", "link", "help.txt"], files={"img": image, "help.txt": HELP, "new.bin": earlier},
             setup=symlink("new.bin", "link"), stdout=BANNER + capacity_report(len(area)),
             outputs={"new.bin": programmed}, after=is_link("link")),
        Case("an output keeps its permission bits", ["img", "new.bin", "help.txt"],
             files={"img": image, "help.txt": HELP, "new.bin": earlier},
             setup=set_mode("new.bin", 0o640), stdout=BANNER + capacity_report(len(area)),
             outputs={"new.bin": programmed}, after=has_mode("new.bin", 0o640),
             needs=(linux_build("a Unix file mode"),)),
        # A file of two names is written in place, so that both show the new
        # image, as they always did.
        Case("an output of two names is written in place: both show the new image",
             ["img", "new.bin", "help.txt"],
             files={"img": image, "help.txt": HELP, "new.bin": earlier},
             setup=hard_link("new.bin", "other.bin"), stdout=BANNER + capacity_report(len(area)),
             outputs={"new.bin": programmed, "other.bin": programmed}),
        # A run made to fail once the output exists removes what it made
        # through a dangling link, and leaves the link: the help text is the
        # file the link leads to, found by name before anything is opened.
        Case("a help text that a dangling output link leads to is refused, the link kept",
             ["img", "outlink", "new.bin"], files={"img": image}, setup=symlink("new.bin", "outlink"),
             stdout=BANNER + SAME_TEXT_AND_OUTPUT, status=2, outputs={"new.bin": None},
             after=is_link("outlink"), needs=(dangling_link,)),
        # A run ended from outside while it writes the new image leaves the
        # earlier one whole and no new file behind.
        Case("a signal while the new image is written keeps the earlier one",
             ["img", "new.bin", "help.txt"],
             files={"img": image, "help.txt": HELP, "new.bin": earlier},
             inject=Inject(".new.bin.new", "write", 1, signal="SIGTERM"),
             stdout=lambda _: None, status=-15, needs=(under_strace,)),

        # A closed standard output never becomes the output or the help text.
        Case("stdin and stdout closed: the image is programmed",
             ["img", "out", "help.txt"], files={"img": image, "help.txt": HELP}, closed=(0, 1),
             outputs={"out": programmed},
             needs=(closed_descriptors,)),

        # A write error that only the close of the new image reports: the
        # new image is no image, and an earlier one keeps its bytes.
        Case("a failed close of the new image is a failed help text step",
             ["img", "out", "help.txt"], files={"img": image, "help.txt": HELP},
             inject=Inject(".out.new", "close", 1),
             stdout=BANNER + capacity_report(len(area)) + HELP_TEXT_FAILED, status=8,
             outputs={"out": None}, needs=(under_strace,)),
        Case("a failed close of the new image keeps the earlier one",
             ["img", "out", "help.txt"], files={"img": image, "help.txt": HELP, "out": earlier},
             inject=Inject(".out.new", "close", 1),
             stdout=BANNER + capacity_report(len(area)) + HELP_TEXT_FAILED, status=8,
             needs=(under_strace,)),
        # The new file could not be looked at once made: it is no output,
        # and is not left behind.
        Case("a new image that cannot be looked at is removed again",
             ["img", "out", "help.txt"], files={"img": image, "help.txt": HELP},
             inject=Inject(".out.new", "newfstatat", 1),
             stdout=BANNER + OUTPUT_NOT_CREATED, status=4, outputs={"out": None},
             needs=(under_strace,)),
    ]


def cases(build):
    target = build.image_sum
    image = image_part2.synthetic_image(image_part2.LONGEST_IMAGE, target, 3)
    noise = garbage(28_000, seed=11)
    assert image_part2.image_sum(noise) != target, "pick another seed"
    return without_setting([
        refused("a garbage image is refused by its image sum", noise, WRONG_IMAGE, 9),
        accepted("a garbage help text is programmed byte for byte", image,
                 garbage(1_500, seed=12)),
        too_large("a garbage help text too large for the area writes nothing", image,
                  garbage(40_000, seed=13)),
        accepted("a help text of nothing but empty lines leaves their CRs", image,
                 b"\r\n" * 1_000 + b"\n" * 600),
        too_large("a help text of 10,000-character lines", image,
                  dos(("x" * 10_000 + "\n") * 3)),
        Case("an unreadable image cannot be opened", ["locked", "out", "help.txt"],
             files={"help.txt": HELP}, setup=make_unreadable("locked", image),
             needs=unreadable_file,
             stdout=BANNER + IMAGE_NOT_OPENED, status=3,
             outputs={"out": None}),
        Case("an unreadable help text cannot be opened", ["img", "out", "locked"],
             files={"img": image}, setup=make_unreadable("locked", HELP),
             needs=unreadable_file,
             stdout=BANNER + TEXT_NOT_OPENED, status=5,
             outputs={"out": None}),
    ] + special_file_cases(image))


def test_case(case, check):
    check(case)
