"""Hostile input for quidor: garbage images and help texts, and names that
cannot be read. Every input file comes out unchanged; an image that is not
the supported release never gets past the image sum.
"""

import os

from scripts import image_part2
from tests.support.case import Case, Descriptor, Inject
from tests.support.conditions import (attributes, closed_descriptors, console_seen, linux_build,
                                      loop_device, own_proc_self, protected_symlinks,
                                      under_strace, unreadable_file, windows_build)
from tests.support.inputs import dos, garbage
from tests.support.setups import (as_a_plain_create, default_acl, every_after, hard_link, has_mode,
                                  in_order, is_link, keeps_what_it_carried, link_chain, make_fifo,
                                  make_unreadable, meanwhile, on_loop_device,
                                  same_file_after, second_users_link, set_mode, symlink)

from quidor_cases import (BANNER, CODE_AREA_NOT_WRITTEN, HELP, HELP_TEXT_FAILED, IMAGE_NOT_OPENED, OUTPUT_NOT_CREATED,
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


def name_cases(image):
    """Names as the system resolves them, and what a replaced image keeps:
    the system follows every link, with every protection it gives, and the
    new image takes the place of the file the system opened, with all that
    file carried."""
    area = help_text_area(HELP)
    programmed = image[:image_part2.CODE_AREA] + area
    report = BANNER + capacity_report(len(area))
    earlier = b"the new image of an earlier run"
    files = {"img": image, "help.txt": HELP}
    links = linux_build("Unix links and file modes")
    victims_link = second_users_link("shared", "link.out", "private/victim")
    dangling_link = second_users_link("shared", "link.out", "private/missing")
    acl = keeps_what_it_carried("out", acl="u:1001:rw-,u:1002:---,g::r--",
                                attribute=("user.note", "kept"))
    owner = keeps_what_it_carried("out", owner=(65534, 65534))
    no_acl = keeps_what_it_carried("shared/out")
    attribute_in_place = keeps_what_it_carried("out", attribute=("user.note", "kept"))
    same_out = same_file_after("out", written_in_place=True)
    long_name = "n" * 251
    longest_name = "n" * 255
    # Another run's new file, made the moment this run's took its place.
    theirs = b"another run's new image"
    seen = []
    another_run = meanwhile(
        lambda work: seen.append(True) if os.path.exists(os.path.join(work, ".out.new"))
        else bool(seen),
        lambda work: open(os.path.join(work, ".out.new"), "wb").write(theirs))
    # Another program's file put in the place of the output the run created,
    # while the run waits for its help text.
    others = b"another program's file"

    def swap_then_help(work):
        os.rename(os.path.join(work, "other.bin"), os.path.join(work, "new.bin"))
        fifo = os.open(os.path.join(work, "help.fifo"), os.O_WRONLY)
        os.write(fifo, HELP)
        os.close(fifo)
    swapped = meanwhile(lambda work: os.path.exists(os.path.join(work, "new.bin")),
                        swap_then_help)
    wrong = bytearray(image)
    wrong[image_part2.CHECKED_START + 2] ^= 1
    return [
        # A link of another user's in a directory that all may write is one
        # the system refuses to follow, to the tools as to the shell.
        Case("a second user's link in a shared directory is refused, its file untouched",
             ["img", "shared/link.out", "help.txt"],
             files={**files, "private/victim": earlier}, setup=victims_link[0],
             after=victims_link[1], stdout=BANNER + OUTPUT_NOT_CREATED, status=4,
             needs=(links, protected_symlinks)),
        Case("a second user's dangling link in a shared directory creates nothing",
             ["img", "shared/link.out", "help.txt"], files=files, dirs=["private"],
             setup=dangling_link[0], after=dangling_link[1],
             stdout=BANNER + OUTPUT_NOT_CREATED, status=4,
             outputs={"private/missing": None}, needs=(links, protected_symlinks)),
        # As many links as the system follows, and one more.
        Case("an output through 40 links is replaced, the links kept",
             ["img", "link40", "help.txt"], files={**files, "out": earlier},
             setup=link_chain("out", 40), stdout=report, outputs={"out": programmed},
             after=is_link("link40"), needs=(links,)),
        Case("an output through 41 links is refused as the system refuses it",
             ["img", "link41", "help.txt"], files={**files, "out": earlier},
             setup=link_chain("out", 41), stdout=BANNER + OUTPUT_NOT_CREATED, status=4,
             needs=(links,)),
        # A descriptor's name means what the system makes of it.
        Case("a pipe named by its descriptor takes the new image",
             ["img", "/dev/fd/3", "help.txt"], files=files, stdout=report,
             descriptor=Descriptor(3, holds=programmed), needs=(own_proc_self,)),
        Case("a file removed while open, named by its descriptor, is written in place",
             ["img", "/proc/self/fd/3", "help.txt"], files={**files, "victim": earlier},
             descriptor=Descriptor(3, "victim", removed=True, holds=programmed), stdout=report,
             outputs={"victim": None, "victim (deleted)": None}, needs=(own_proc_self,)),

        # The device that takes whatever is written, as /dev/null does, in
        # each of its spellings: written in place, never looked up as a file.
        *[Case(f"{name} takes the new image", ["img", name, "help.txt"], files=files,
               stdout=report, needs=(windows_build("the null device of Windows"),))
          for name in ("NUL", "nul", "\\\\.\\NUL")],

        # What the old image carried goes to the new one.
        Case("a replaced image keeps its access control list and extended attributes",
             ["img", "out", "help.txt"], files={**files, "out": earlier},
             setup=in_order(set_mode("out", 0o640), acl[0]), after=acl[1], stdout=report,
             outputs={"out": programmed}, needs=(attributes,)),
        Case("a replaced image keeps its owner and group",
             ["img", "out", "help.txt"], files={**files, "out": earlier}, setup=owner[0],
             after=owner[1], stdout=report, outputs={"out": programmed},
             needs=(links, lambda build: None if os.geteuid() == 0 else "giving a file away "
                    "needs root")),
        Case("a replaced image gains no access control list from its directory",
             ["img", "shared/out", "help.txt"], files={**files, "shared/out": earlier},
             setup=in_order(set_mode("shared/out", 0o640),
                            default_acl("shared", "u::rw,u:1001:r,g::---,o::---"), no_acl[0]),
             after=no_acl[1], stdout=report, outputs={"shared/out": programmed},
             needs=(attributes,)),
        Case("a new image gets what a plain create gives: the directory's default list",
             ["img", "shared/new.bin", "help.txt"], files=files, dirs=["shared"],
             setup=default_acl("shared", "u::rw,u:1001:r,g::---,o::---"),
             after=as_a_plain_create("shared/new.bin"), stdout=report,
             outputs={"shared/new.bin": programmed}, needs=(attributes,)),
        Case("an attribute the new image cannot be given: the old one written in place",
             ["img", "out", "help.txt"], files={**files, "out": earlier},
             setup=in_order(attribute_in_place[0], same_out[0]),
             inject=Inject(".out.new", "fsetxattr", 1, error="EPERM"),
             after=every_after(attribute_in_place[1], same_out[1]),
             stdout=report, outputs={"out": programmed}, needs=(attributes, under_strace)),

        # A long name is no reason to write in place: a write that fails
        # still leaves the earlier image whole.
        Case("an output of 251 characters whose new image fails keeps its bytes",
             ["img", long_name, "help.txt"], files={**files, long_name: earlier},
             inject=Inject("." + long_name[:243] + ".new", "write", 1),
             stdout=report + CODE_AREA_NOT_WRITTEN + HELP_TEXT_FAILED, status=8,
             needs=(under_strace,)),
        Case("an output of 255 characters, a new image beside one left before",
             ["img", longest_name, "help.txt"],
             files={**files, longest_name: earlier, "." + longest_name[:243] + ".new": earlier},
             stdout=report, outputs={longest_name: programmed}),

        # The signals that end a run leave the earlier image whole and no
        # new file, however they come.
        *[Case(f"{signal} just as the new image is made keeps the earlier one",
               ["img", "out", "help.txt"], files={**files, "out": earlier},
               inject=Inject(".out.new", "newfstatat", 1, signal=signal),
               stdout=lambda _: None, status=-number, needs=(under_strace,))
          for signal, number in (("SIGTERM", 15), ("SIGINT", 2))],
        *[Case(f"{signal} while the new image is written keeps the earlier one",
               ["img", "out", "help.txt"], files={**files, "out": earlier},
               inject=Inject(".out.new", "write", 1, signal=signal),
               stdout=lambda _: None, status=-number, needs=(under_strace,))
          for signal, number in (("SIGHUP", 1), ("SIGQUIT", 3), ("SIGUSR1", 10),
                                 ("SIGALRM", 14), ("SIGXFSZ", 25))],
        Case("a signal as the new image takes its place leaves another run's new file",
             ["img", "out", "help.txt"], files={**files, "out": earlier},
             setup=another_run[0], after=another_run[1],
             inject=Inject(".", "renameat", 1, signal="SIGTERM", delay=300_000),
             stdout=lambda _: None, status=-15, outputs={"out": programmed, ".out.new": theirs},
             needs=(under_strace,)),
        Case("a signal ignored from the start leaves the run to end as it would",
             ["img", "out", "help.txt"], files={**files, "out": earlier},
             ignored_signals=("SIGTERM",), inject=Inject(".out.new", "write", 1, signal="SIGTERM"),
             stdout=report, outputs={"out": programmed}, needs=(under_strace,)),

        # The run's own files, and no one else's.
        Case("an output of two names is emptied before it is written",
             ["img", "new.bin", "help.txt"], files={**files, "new.bin": b"x" * 40_000},
             setup=hard_link("new.bin", "other.bin"), stdout=report,
             outputs={"new.bin": programmed, "other.bin": programmed}),
        Case("an output the run made and another program replaced is not removed",
             ["img", "new.bin", "help.fifo"], files={"img": bytes(wrong), "other.bin": others},
             setup=in_order(make_fifo("help.fifo"), swapped[0]), after=swapped[1],
             stdout=BANNER + WRONG_IMAGE, status=9,
             outputs={"new.bin": others, "other.bin": None},
             needs=(linux_build("a FIFO, which Windows does not have"),)),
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
    ] + special_file_cases(image) + name_cases(image))


def test_case(case, check):
    check(case)
