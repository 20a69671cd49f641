"""End-to-end cases of quidor, the help-text programmer.

The images are synthetic: filler whose image sum is made to match the sum
this build expects by default (--image-sum), so that a case is refused only
for what it changes.
"""

from scripts import image_part2
from tests.support.answers import help_text, version_text, write_error
from tests.support.case import Case, FromRun
from tests.support.conditions import dev_full, directory_read, windows_build
from tests.support.inputs import dos
from tests.support.setups import hard_link, no_new_file_left_but, symlink

PROGRAM = "quidor"

CODE_AREA = image_part2.CODE_AREA
LONGEST_IMAGE = image_part2.LONGEST_IMAGE
HELP_TEXT_AREA = image_part2.HELP_TEXT_AREA  # 1,698 bytes: the text and its NUL
READ_SIZE = LONGEST_IMAGE + 8

BANNER = dos("\n  Q-7R release 4 [RV58] help text programmer by Zelkirr - Version 1.2\n")
USAGE = dos("Usage error, try:  quidor bin_infile bin_outfile new_textfile\n"
            "Where:  "
            "bin_infile   - the Q7R binary file (part 2 only)\n"
            "        bin_outfile  - the name of the binary file to be created\n"
            "        new_textfile - the text file that contains the new help text\n")
SAME_BINARY_NAMES = dos("Error: binary filename names must be different.\n")
SAME_TEXT_AND_OUTPUT = dos("Error: text file and binary output file must be different.\n")
IMAGE_NOT_OPENED = dos("Error: Q7R binary file can not be opened.\n")
OUTPUT_NOT_CREATED = dos("Error: binary file can not be opened.\n")
TEXT_NOT_OPENED = dos("Error: text file can not be opened.\n")
IMAGE_REJECTED = dos("Error: Q7R input file size error or read error.\n")
WRONG_IMAGE = dos("Error: File does not appear to be KELVOR2.Q7R.\n")
CODE_AREA_NOT_WRITTEN = dos("Error: can not write the binary data into a file.\n")
HELP_TEXT_FAILED = dos("Error: can not read help text or write into a file.\n")
SETTING_REFUSED_TEXT = ("Error: QUIDOR_IMAGE_SUM is not an image sum: give 0x0000 to 0xFFFF "
                        "in hex, or 0 to 65535 in decimal.\n")
SETTING_REFUSED = dos(SETTING_REFUSED_TEXT)
WRITE_ERROR = write_error("quidor")

HELP = dos("Type ? for the list of commands.\nUse BYE to leave.\n")


def capacity_report(length: int) -> bytes:
    if length > HELP_TEXT_AREA:
        return dos("\n  ERROR: The binary output file is too large because the text file \n"
                   "  contains too many characters."
                   f" You must remove {length - HELP_TEXT_AREA} byte(s) from the\n"
                   "  input help text file and re-run this program.\n")
    return dos(f"\n  You have {HELP_TEXT_AREA - length} byte(s) remaining for additional help text.\n")


def help_text_area(text: bytes) -> bytes:
    """What the output holds after the code area: the text as read, every
    line ended in a lone CR (a CR LF loses its LF, a lone LF becomes a CR),
    then a NUL."""
    return text[:READ_SIZE].replace(b"\r\n", b"\r").replace(b"\n", b"\r") + b"\0"


def accepted(name, image, text, area=None, report=None, **extra):
    """A run that programs `text` into `image` and succeeds. The help text
    area it writes and the report it prints are those of the model unless
    the case spells them out."""
    area = help_text_area(text) if area is None else area
    report = capacity_report(len(area)) if report is None else report
    assert len(area) <= HELP_TEXT_AREA, f"{name}: a help text too large is refused, not accepted"
    return Case(name, ["img", "out", "help.txt"], files={"img": image, "help.txt": text},
                stdout=BANNER + report, status=0,
                outputs={"out": image[:CODE_AREA] + area}, **extra)


def too_large(name, image, text, area=None, report=None, **extra):
    """A run whose help text does not fit in the help text area: the report
    says how many bytes to remove, and no image is written (an earlier one
    keeps its bytes)."""
    area = help_text_area(text) if area is None else area
    report = capacity_report(len(area)) if report is None else report
    assert len(area) > HELP_TEXT_AREA, f"{name}: a help text that fits is programmed"
    return Case(name, ["img", "out", "help.txt"], files={"img": image, "help.txt": text},
                stdout=BANNER + report, status=12, outputs={"out": None}, **extra)


def refused(name, image, stdout, status, args=("img", "out", "help.txt"), **extra):
    """A run that stops before writing: no output is made."""
    return Case(name, list(args), files={"img": image, "help.txt": HELP},
                stdout=BANNER + stdout, status=status, outputs={"out": None}, **extra)


def with_byte_changed(image: bytes, at: int) -> bytes:
    changed = bytearray(image)
    changed[at] ^= 0x5A
    return bytes(changed)


def told_sum(build, image: bytes) -> bytes:
    """What `quidor --image-sum` prints for `image`: the sum that
    scripts/image_sum.py prints, an answer of quidor's own, alone on its
    line."""
    return build.answer(f"0x{image_part2.image_sum(image):04X}\n")


def image_sum_fits(image: bytes) -> bool:
    """Whether --image-sum takes `image`: a run's length rules."""
    return CODE_AREA <= len(image) <= LONGEST_IMAGE


def without_setting(cases):
    """The cases as an operator runs them who has set no QUIDOR_IMAGE_SUM,
    whatever the environment of the test run; a case's own setting stays.
    No run, whatever its outcome, leaves the new image it was making."""
    for case in cases:
        case.env.setdefault("QUIDOR_IMAGE_SUM", None)
        left = no_new_file_left_but(*case.files, *case.outputs)
        case.after = left if case.after is None else after_both(case.after, left)
    return cases


def after_both(first, second):
    def after(work):
        return first(work) or second(work)
    return after


def setting_cases(build, target, image, version):
    """The operator's QUIDOR_IMAGE_SUM in place of the build's default: an
    image of another release is accepted only when the setting names its
    sum, and a setting that is no image sum stops the run before any file
    is opened or created. Which texts are image sums is the shared table's
    part (test_image_sum_setting.py)."""
    other_sum = target ^ 0x5A5A
    other = image(seed=7, target_sum=other_sum)
    refusal = BANNER + SETTING_REFUSED
    return [
        accepted("setting_accepts_its_image", other, HELP,
                 env={"QUIDOR_IMAGE_SUM": f"0x{other_sum:04X}"}),
        accepted("setting_from_image_sum_round_trip", other, HELP,
                 env={"QUIDOR_IMAGE_SUM": FromRun(["--image-sum", "img"])}),
        refused("setting_unset_refuses_another_release", other, WRONG_IMAGE, 9),
        refused("setting_empty_is_the_build_default", other, WRONG_IMAGE, 9,
                env={"QUIDOR_IMAGE_SUM": ""}),
        accepted("setting_empty_accepts_the_default_release", image(), HELP,
                 env={"QUIDOR_IMAGE_SUM": ""}),
        refused("setting_of_another_sum_refuses_the_default_release", image(),
                WRONG_IMAGE, 9, env={"QUIDOR_IMAGE_SUM": f"0x{other_sum:04X}"}),

        # Refused before anything is opened: an existing output keeps its
        # bytes, and a missing one is not created.
        Case("setting_refused_keeps_an_existing_output", ["img", "out", "help.txt"],
             files={"img": other, "help.txt": HELP, "out": b"an earlier image"},
             env={"QUIDOR_IMAGE_SUM": "+1"}, stdout=refusal, status=10),
        Case("setting_refused_creates_no_output", ["img", "new", "help.txt"],
             files={"img": other, "help.txt": HELP}, env={"QUIDOR_IMAGE_SUM": "0x"},
             stdout=refusal, status=10, outputs={"new": None}),
        # Checked right after the argument count, so ahead of the names.
        Case("setting_refused_after_the_usage_text", ["img", "out"],
             files={"img": other}, env={"QUIDOR_IMAGE_SUM": "bad"},
             stdout=BANNER + USAGE, status=1),
        Case("setting_refused_before_the_names_are_compared", ["img", "img", "img"],
             files={"img": other}, env={"QUIDOR_IMAGE_SUM": "bad"}, stdout=refusal, status=10),

        # --version tells which sum a run holds images to, and from where.
        Case("version_with_the_build_default", ["--version"],
             stdout=version + build.answer(
                 f"expected image sum 0x{target:04X} (the build's default)\n")),
    ]


def image_sum_cases(build, image):
    """--image-sum FILE tells the sum of the checked region as the model
    computes it, for an image of any length a run takes, and refuses the
    lengths a run refuses."""
    img = image()
    told = [("image_sum_of_the_longest_image", img),
            ("image_sum_of_the_shortest_image", image(CODE_AREA)),
            ("image_sum_of_an_image_one_byte_short", img[:CODE_AREA - 1]),
            ("image_sum_of_an_image_one_byte_long", image(LONGEST_IMAGE + 1))]
    # The first and last byte of the checked region, and the bytes just
    # outside it.
    told += [(f"image_sum_with_byte_{at}_changed", with_byte_changed(img, at))
             for at in (4223, 4224, 26971, 26972)]
    return [Case(name, ["--image-sum", "img"], files={"img": data},
                 stdout=told_sum(build, data) if image_sum_fits(data) else b"",
                 stderr=b"" if image_sum_fits(data) else IMAGE_REJECTED,
                 status=0 if image_sum_fits(data) else 6)
            for name, data in told]


def option_cases(build, image):
    """--image-sum FILE, --help and --version, each only as the whole command
    line; every other command line means what it did before."""
    img = image()
    return [
        # Its failures go to standard error: a script that takes standard
        # output for the sum takes nothing else.
        Case("image_sum_of_a_missing_file", ["--image-sum", "gone"],
             stderr=IMAGE_NOT_OPENED, status=3),
        Case("image_sum_of_a_directory", ["--image-sum", "imgdir"], dirs=["imgdir"],
             stderr=IMAGE_REJECTED, status=6,
             needs=(directory_read,)),
        Case("image_sum_needs_no_valid_setting", ["--image-sum", "img"], files={"img": img},
             env={"QUIDOR_IMAGE_SUM": "bad"}, stdout=told_sum(build, img)),
        Case("help_shows_every_form_and_the_setting", ["--help"],
             stdout=lambda out: help_text(
                 build, "quidor", "[--] bin_infile bin_outfile new_textfile", "--image-sum bin_infile",
                 "--help | --version")(out) or (
                 None if b"QUIDOR_IMAGE_SUM" in out else "QUIDOR_IMAGE_SUM not named")),
        Case("help_not_written_is_a_write_error", ["--help"], stdout_to="/dev/full",
             stderr=WRITE_ERROR, status=11, needs=(dev_full,)),
        Case("version_not_written_is_a_write_error", ["--version"], stdout_to="/dev/full",
             stderr=WRITE_ERROR, status=11, needs=(dev_full,)),
        Case("image_sum_not_written_is_a_write_error", ["--image-sum", "img"], files={"img": img},
             stdout_to="/dev/full", stderr=WRITE_ERROR, status=11, needs=(dev_full,)),
        Case("double_dash_ends_the_options", ["--", "--image-sum", "out", "help.txt"],
             files={"--image-sum": img, "help.txt": HELP},
             stdout=BANNER + capacity_report(len(help_text_area(HELP))),
             outputs={"out": img[:CODE_AREA] + help_text_area(HELP)}),
        Case("double_dash_and_two_names_is_the_usage_error", ["--", "img", "out"],
             files={"img": img}, stdout=BANNER + USAGE, status=1, outputs={"out": None}),
        Case("one_argument_that_is_no_option", ["-h"], stdout=BANNER + USAGE, status=1),
        Case("image_sum_without_its_file", ["--image-sum"], stdout=BANNER + USAGE, status=1),
        Case("help_with_another_argument", ["--help", "img"], files={"img": img},
             stdout=BANNER + USAGE, status=1),
        Case("version_with_another_argument", ["--version", "img"], files={"img": img},
             stdout=BANNER + USAGE, status=1),
        Case("image_sum_with_three_names_is_a_run", ["--image-sum", "out", "help.txt"],
             files={"--image-sum": img, "help.txt": HELP},
             stdout=BANNER + capacity_report(len(help_text_area(HELP))),
             outputs={"out": img[:CODE_AREA] + help_text_area(HELP)}),
    ]


def script_name_cases(image):
    """Image, new image and help text named in other scripts than Latin and
    in accented Latin, in folders named so too: each reaches its file."""
    image_name = "Ελληνικά/εικόνα.q7r"
    output_name = "прошивка/новый образ.q7r"
    text_name = "Élodie/aide été.txt"
    return [
        Case("image, new image and help text named in Greek, Cyrillic and accented Latin",
             [image_name, output_name, text_name], files={image_name: image, text_name: HELP},
             dirs=["прошивка"], stdout=BANNER + capacity_report(len(help_text_area(HELP))),
             outputs={output_name: image[:CODE_AREA] + help_text_area(HELP)}),
        Case("a Cyrillic image that is missing cannot be opened",
             ["образ.q7r", "новый.q7r", text_name], files={text_name: HELP},
             stdout=BANNER + IMAGE_NOT_OPENED, status=3, outputs={"новый.q7r": None}),
        Case("a Greek help text that is the new image under a second name is refused",
             [image_name, "Ελληνικά/νέα.q7r", "Ελληνικά/νέα.q7r".upper()],
             files={image_name: image, "Ελληνικά/νέα.q7r": HELP},
             stdout=BANNER + SAME_TEXT_AND_OUTPUT, status=2,
             needs=(windows_build("names that differ in letter case alone are one file"),)),
    ]


def cases(build):
    target = build.image_sum

    def image(length=LONGEST_IMAGE, seed=1, target_sum=target):
        return image_part2.synthetic_image(length, target_sum, seed)

    img = image()
    code = img[:CODE_AREA]
    result = script_name_cases(img)

    # The command line: anything but three names is the usage text, and no
    # file is created.
    for name, args in [("no_arguments", []), ("two_arguments", ["img", "out"]),
                       ("four_arguments", ["img", "out", "help.txt", "more"])]:
        result.append(Case(name, args, files={"img": img, "help.txt": HELP},
                           stdout=BANNER + USAGE, status=1, outputs={"out": None}))

    # Two names for one file are refused before anything is opened, so
    # neither the image nor the help text can be emptied by creating the
    # output. Every input is checked unchanged by the run.
    names = [
        ("same_string", ["img", "img", "help.txt"], None, SAME_BINARY_NAMES),
        ("same_string_of_missing_file", ["gone", "gone", "help.txt"], None, SAME_BINARY_NAMES),
        ("same_image_through_dot_path", ["img", "./img", "help.txt"], None, SAME_BINARY_NAMES),
        ("same_image_through_hard_link", ["img", "copy", "help.txt"], hard_link("img", "copy"),
         SAME_BINARY_NAMES),
        ("same_image_through_absolute_path", ["img", "{dir}/img", "help.txt"], None,
         SAME_BINARY_NAMES),
        ("all_three_the_same", ["img", "img", "img"], None, SAME_BINARY_NAMES),
        ("text_same_string_as_output", ["img", "help.txt", "help.txt"], None,
         SAME_TEXT_AND_OUTPUT),
        ("text_same_string_as_missing_output", ["img", "new", "new"], None,
         SAME_TEXT_AND_OUTPUT),
        ("text_same_file_through_symlink", ["img", "text-link", "help.txt"],
         symlink("help.txt", "text-link"), SAME_TEXT_AND_OUTPUT),
        ("text_same_file_through_dot_path", ["img", "./help.txt", "help.txt"], None,
         SAME_TEXT_AND_OUTPUT),
    ]
    for name, args, setup, message in names:
        result.append(Case(name, args, files={"img": img, "help.txt": HELP}, setup=setup,
                           stdout=BANNER + message, status=2,
                           outputs={"gone": None, "new": None}))
    # A name outside ASCII still leads to the same file under both spellings.
    euro = "\u20acimg"
    result.append(Case("same_image_named_outside_ascii_through_dot_path",
                       [euro, "./" + euro, "help.txt"], files={euro: img, "help.txt": HELP},
                       stdout=BANNER + SAME_BINARY_NAMES, status=2))

    # Reading the image as the help text loses nothing, so it is allowed; the
    # text is far too large, so nothing is written.
    area = help_text_area(img)
    result.append(Case("image_also_as_help_text", ["img", "out", "img"], files={"img": img},
                       stdout=BANNER + capacity_report(len(area)), status=12,
                       outputs={"out": None}))

    # The three opens, in their order.
    result.append(Case("image_missing", ["gone", "out", "help.txt"], files={"help.txt": HELP},
                       stdout=BANNER + IMAGE_NOT_OPENED, status=3, outputs={"out": None}))
    result.append(Case("image_missing_and_output_impossible", ["gone", "no/out", "help.txt"],
                       files={"help.txt": HELP}, stdout=BANNER + IMAGE_NOT_OPENED, status=3))
    result.append(Case("output_in_missing_directory", ["img", "no/out", "help.txt"],
                       files={"img": img, "help.txt": HELP},
                       stdout=BANNER + OUTPUT_NOT_CREATED, status=4))
    result.append(Case("output_is_directory", ["img", "outdir", "gone"], files={"img": img},
                       dirs=["outdir"], stdout=BANNER + OUTPUT_NOT_CREATED, status=4))
    result.append(Case("help_text_missing", ["img", "out", "gone"], files={"img": img},
                       stdout=BANNER + TEXT_NOT_OPENED, status=5, outputs={"out": None}))

    # Image lengths: 26,974 to 28,672 bytes, each with a matching image sum,
    # so that only the length decides.
    for length in (26974, 27000, LONGEST_IMAGE):
        result.append(accepted(f"image_of_{length}_bytes", image(length), HELP))
    for length in (0, 100, 26973, LONGEST_IMAGE + 1, READ_SIZE, 40000):
        if length < image_part2.CHECKED_END:
            short = img[:length]
        else:
            short = image(length)
        result.append(refused(f"image_of_{length}_bytes_refused", short, IMAGE_REJECTED, 6))
    result.append(Case("image_is_directory", ["imgdir", "out", "help.txt"],
                       files={"help.txt": HELP}, dirs=["imgdir"],
                       stdout=BANNER + IMAGE_REJECTED, status=6, outputs={"out": None},
                       needs=(directory_read,)))

    # The image sum covers 4,224 up to 26,972 and nothing else: not the start
    # of the code area, not its last word, not the help text area.
    for at in (4224, 4225, 15001, 26970, 26971):
        result.append(refused(f"byte_{at}_changed_inside_checked_region",
                              with_byte_changed(img, at), WRONG_IMAGE, 9))
    for at in (0, 4223, 26972, 26973, 26974, LONGEST_IMAGE - 1):
        result.append(accepted(f"byte_{at}_changed_outside_checked_region",
                               with_byte_changed(img, at), HELP))
    # An existing output, such as the new image of an earlier run, keeps
    # every byte through a run that fails, whatever the step.
    earlier = b"an earlier image" * 100
    too_much = b"x" * 1698
    for name, image_file, text_name, stdout, status, needs in [
            ("wrong_sum", with_byte_changed(img, 20000), "help.txt", WRONG_IMAGE, 9, ()),
            ("short_image", img[:CODE_AREA - 1], "help.txt", IMAGE_REJECTED, 6, ()),
            ("missing_help_text", img, "gone", TEXT_NOT_OPENED, 5, ()),
            ("help_text_too_large", img, "big.txt", capacity_report(1699), 12, ()),
            ("help_text_unreadable", img, "helpdir", HELP_TEXT_FAILED, 8, (directory_read,))]:
        result.append(Case(f"{name}_leaves_existing_output_as_it_was", ["img", "out", text_name],
                           files={"img": image_file, "help.txt": HELP, "big.txt": too_much,
                                  "out": earlier},
                           dirs=["helpdir"], stdout=BANNER + stdout, status=status, needs=needs))
    result.append(Case("existing_output_replaced", ["img", "out", "help.txt"],
                       files={"img": img, "help.txt": HELP, "out": b"\xff" * 40000},
                       stdout=BANNER + capacity_report(len(help_text_area(HELP))),
                       outputs={"out": code + help_text_area(HELP)}))

    # Help texts: every line ended in a lone CR, every other byte kept and
    # counted.
    texts = [
        ("help_text_crlf_lines_end_in_cr", dos("ARP   the ARP table\nIP    the IP routes\n")),
        ("help_text_lf_lines_end_in_cr", b"ARP   the ARP table\nIP    the IP routes\n"),
        ("help_text_keeps_nul_ctrl_z_and_lone_cr", b"a\0b\rc\x1a\r\nafter the mark\x1a"),
    ]
    for name, text in texts:
        result.append(accepted(name, img, text))
    # Spelled out, not taken from the model: each kind of line end, and an
    # empty line of each.
    result.append(accepted("help_text_every_line_end_becomes_one_cr", img,
                           b"lf\ncrlf\r\ncr\rtwo lfs\n\ntwo crlfs\r\n\r\ncr lf lf\r\n\n",
                           area=b"lf\rcrlf\rcr\rtwo lfs\r\rtwo crlfs\r\rcr lf lf\r\r\0"))
    # The lengths the operator relies on, with the area the output ends in
    # and the report at its turn spelled out, not taken from the model: the
    # report turns between 1,697 and 1,698 bytes of text, and only the
    # first 28,680 bytes are read.
    result += [
        accepted("help_text_empty", img, b"", area=b"\0",
                 report=b"\r\n  You have 1697 byte(s) remaining for additional help text.\r\n"),
        accepted("help_text_of_1697_bytes", img, b"x" * 1560 + b"\r\n" * 40 + b"y" * 97,
                 area=b"x" * 1560 + b"\r" * 40 + b"y" * 97 + b"\0",
                 report=b"\r\n  You have 0 byte(s) remaining for additional help text.\r\n"),
        too_large("help_text_of_1698_bytes", img, b"\r\n" + b"x" * 1697,
                  area=b"\r" + b"x" * 1697 + b"\0",
                  report=b"\r\n  ERROR: The binary output file is too large because the text "
                         b"file \r\n  contains too many characters. You must remove 1 byte(s) "
                         b"from the\r\n  input help text file and re-run this program.\r\n"),
        too_large("help_text_of_1953_bytes", img, dos("z" * 1000 + "\n" + "z" * 952),
                  area=b"z" * 1000 + b"\r" + b"z" * 952 + b"\0"),
        too_large("help_text_of_all_28680_bytes_read", img, b"q" * READ_SIZE,
                  area=b"q" * 28680 + b"\0"),
        # 286 lines of 100 bytes and 80 bytes of the next are read, and
        # counted.
        too_large("help_text_longer_than_read", img, (b"w" * 99 + b"\n") * 300,
                  area=(b"w" * 99 + b"\r") * 286 + b"w" * 80 + b"\0"),
    ]

    result.append(Case("help_text_is_directory", ["img", "out", "helpdir"], files={"img": img},
                       dirs=["helpdir"], stdout=BANNER + HELP_TEXT_FAILED, status=8,
                       needs=(directory_read,), outputs={"out": None}))

    # The output of a run is an input for the next: same code area, new text.
    first_output = code + help_text_area(dos("old help\nsecond line\n"))
    result.append(accepted("runs_on_its_own_output", first_output, dos("new help\n")))
    # The longest image there is: a full help text area.
    full_output = code + b"x" * 1697 + b"\0"
    result.append(accepted("runs_on_its_own_full_output", full_output, HELP))

    # A full device, written in place: the code area write fails, and the
    # help text write fails too, since the stream's error stays set.
    result.append(Case("output_to_full_device", ["img", "/dev/full", "help.txt"],
                       files={"img": img, "help.txt": HELP},
                       stdout=BANNER + capacity_report(len(help_text_area(HELP)))
                       + CODE_AREA_NOT_WRITTEN + HELP_TEXT_FAILED,
                       status=8, needs=(dev_full,)))
    # The console is not the product: a full one changes neither the output
    # nor the status.
    result.append(Case("console_to_full_device", ["img", "out", "help.txt"],
                       files={"img": img, "help.txt": HELP}, stdout_to="/dev/full",
                       outputs={"out": code + help_text_area(HELP)}, needs=(dev_full,)))

    version = version_text(build, "quidor")
    result += (setting_cases(build, target, image, version) + image_sum_cases(build, image)
               + option_cases(build, image))
    return without_setting(result)


def test_case(case, check):
    check(case)
