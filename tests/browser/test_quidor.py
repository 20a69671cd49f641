"""quidor's panel, at each window size: the chosen image's own sum beside
the expected one, setting the expected sum as a step of its own, a typed sum
checked as quidor takes it, and the runs, each held to the native quidor's
bytes on the same files under the same names and setting.
"""

import json

import pytest
from selenium.webdriver.common.keys import Keys

from page_under_test import EXAMPLES, command, make_image, shown

HELP_TEXT = EXAMPLES / "helptext.txt"


def built_sum(page):
    return page.text("quidor-default-sum")


def write_image(page, native, image, text=HELP_TEXT, output="NEW2.Q7R", sum_=None):
    """Chooses the files, runs the panel, and quidor natively as the page
    should have run it, with the expected sum `sum_` (the build's by
    default): the status sentence and the native run."""
    page.choose("quidor-image", image)
    page.choose("quidor-text", text)
    if output != "NEW2.Q7R":
        page.type_into("quidor-output", output)
    status = page.run("quidor-run", "quidor")
    sum_ = sum_ or built_sum(page)
    args = ["--", image.name, output, text.name]
    expected = native("quidor", args, {image.name: image, text.name: text}, outputs=[output],
                      environment={"QUIDOR_IMAGE_SUM": sum_})
    assert page.text("quidor-command") == command("quidor", args, {"QUIDOR_IMAGE_SUM": sum_})
    assert page.console("quidor") == shown(expected.printed)
    assert page.download("quidor-save-console") == expected.printed
    return status, expected


def open_sum_setting(page):
    page.element("quidor-sum-setting").find_element("css selector", "summary").click()


def stored_sum(page):
    """The expected sum this browser remembers, or None."""
    return page.driver.execute_script(
        "return localStorage.getItem('nodetools.quidor.image-sum')")


def image_sum_said(page):
    return page.wait_for(lambda: (lambda said: said if "Taking" not in said else None)(
        page.text("quidor-image-sum")))


def test_writes_the_new_image_of_an_image_with_the_expected_sum(page, native, tmp_path):
    image = make_image(tmp_path / "KELVOR2.Q7R", built_sum(page))
    page.choose("quidor-image", image)
    assert image_sum_said(page) == (f"KELVOR2.Q7R has the image sum {built_sum(page)}: the "
                                    "expected sum, so quidor takes it for the release it expects.")
    status, expected = write_image(page, native, image)
    assert expected.status == 0
    assert status.startswith("The new image part 2 is ready")
    new_image = expected.outputs["NEW2.Q7R"]
    assert page.saves("quidor")["output"] == (
        "NEW2.Q7R", f"Save the new image, NEW2.Q7R ({len(new_image):,} bytes)")
    assert page.download("quidor-save-output") == new_image
    page.screenshot("quidor", "quidor-written")


def test_an_image_of_another_release_opens_the_setting_instead_of_a_refused_run(page, tmp_path):
    image = make_image(tmp_path / "MYNODE2.Q7R", "0x6D74")
    page.choose("quidor-image", image)
    assert image_sum_said(page) == (
        f"MYNODE2.Q7R has the image sum 0x6D74, not the expected {built_sum(page)}: quidor would "
        "refuse it as another release. If it is an unmodified image part 2 of the release your "
        "node runs, set the expected sum from it just below; if not, choose that image.")
    # The way on is right there: the manual's warning, the tick and the sum.
    assert page.element("quidor-sum-warning").is_displayed()
    assert page.element("quidor-sum-confirm").is_displayed()
    assert page.element("quidor-sum-take").text == "Use its sum, 0x6D74"
    page.screenshot("quidor", "quidor-other-release")
    # No run that quidor would end with status 9.
    page.choose("quidor-text", HELP_TEXT)
    status = page.run("quidor-run", "quidor")
    assert status.startswith("quidor would refuse MYNODE2.Q7R: its image sum, 0x6D74, is not the "
                             f"expected {built_sum(page)}")
    assert not page.element("quidor-ran").is_displayed() and page.saves("quidor") == {}


def test_the_tick_belongs_to_the_image_it_was_given_for(page, tmp_path):
    first = make_image(tmp_path / "FIRST2.Q7R", "0x1A2B")
    other = make_image(tmp_path / "OTHER2.Q7R", "0x2B3C")
    page.choose("quidor-image", first)
    image_sum_said(page)
    page.element("quidor-sum-confirm").click()
    assert page.element("quidor-sum-take").is_enabled()
    page.choose("quidor-image", other)
    image_sum_said(page)
    assert not page.element("quidor-sum-confirm").is_selected()
    assert not page.element("quidor-sum-take").is_enabled()
    assert "OTHER2.Q7R" in page.text("quidor-sum-confirm-label")


def test_the_stand_in_chosen_by_hand_is_said_to_be_one(page, native, build_examples, tmp_path):
    standin = tmp_path / "standin2.q7r"
    standin.write_bytes((build_examples / "standin2.q7r").read_bytes())
    page.choose("quidor-image", standin)
    said = image_sum_said(page)
    assert said.startswith("standin2.q7r is the stand-in image part 2 among the examples, or an "
                           "image made from it: filler for trying quidor, never to be loaded "
                           "into a node.")
    # Its sum is never the expected one of a node.
    assert not page.element("quidor-sum-confirm").is_enabled()
    status, expected = write_image(page, native, standin)
    assert expected.status == 0
    assert status.startswith("The image chosen is the stand-in image part 2") and \
        "load it into the node" not in status
    assert page.kind("quidor") == "example"
    assert page.saves("quidor")["output"][1].startswith(
        "Save the new image made from the stand-in, NEW2.Q7R")
    # Nor is an image made from it.
    made = tmp_path / "made.q7r"
    made.write_bytes(page.download("quidor-save-output"))
    page.choose("quidor-image", made)
    assert image_sum_said(page).startswith("made.q7r is the stand-in image part 2")


def test_an_image_and_a_help_text_of_one_name_are_both_read(page, native, tmp_path):
    (tmp_path / "image").mkdir()
    (tmp_path / "text").mkdir()
    image = make_image(tmp_path / "image" / "node.bin", built_sum(page))
    text = tmp_path / "text" / "node.bin"
    text.write_bytes(HELP_TEXT.read_bytes())
    page.choose("quidor-image", image)
    page.choose("quidor-text", text)
    status = page.run("quidor-run", "quidor")
    args = ["--", "node.bin", "NEW2.Q7R", "2/node.bin"]
    expected = native("quidor", args, {"node.bin": image, "2/node.bin": text},
                      outputs=["NEW2.Q7R"], environment={"QUIDOR_IMAGE_SUM": built_sum(page)})
    assert expected.status == 0 and status.startswith("The new image part 2 is ready")
    assert page.text("quidor-command") == command("quidor", args,
                                                  {"QUIDOR_IMAGE_SUM": built_sum(page)})
    assert page.text("quidor-ran-note") == ("The second file named node.bin was given from a "
                                            "folder of its own, 2/, as two files of one name "
                                            "cannot share a folder.")
    assert page.download("quidor-save-output") == expected.outputs["NEW2.Q7R"]


def test_a_file_that_is_no_image_part_2_has_no_sum_and_is_refused(page, native, tmp_path):
    image = tmp_path / "KELVOR2.Q7R"
    image.write_bytes(b"\x00" * 26_973)  # a byte short
    page.choose("quidor-image", image)
    assert image_sum_said(page) == ("KELVOR2.Q7R is no image part 2 as quidor takes one: it could "
                                    "not be read, or it is not 26,974 to 28,672 bytes long.")
    open_sum_setting(page)
    page.element("quidor-sum-confirm").click()
    assert not page.element("quidor-sum-take").is_enabled()
    status, expected = write_image(page, native, image)
    assert expected.status == 6
    assert status.startswith("This file is not an image part 2")
    assert set(page.saves("quidor")) == {"console"}


def test_the_expected_sum_is_set_only_on_purpose_and_remembered(page, native, tmp_path):
    image = make_image(tmp_path / "OTHER.Q7R", "0x1A2B")
    page.choose("quidor-image", image)
    image_sum_said(page)
    take = page.element("quidor-sum-take")
    assert take.text == "Use its sum, 0x1A2B" and not take.is_enabled()
    assert "The sum identifies a firmware release" in page.text("quidor-sum-warning")
    page.element("quidor-sum-confirm").click()
    assert take.is_enabled()
    page.screenshot("quidor", "quidor-setting-the-sum", readme={"desktop": "quidor"})
    take.click()
    assert page.text("quidor-sum-status") == ("The expected image sum is now 0x1A2B, the sum "
                                              "of OTHER.Q7R. This browser remembers it.")
    assert page.focused() == "quidor-sum-status"
    assert page.text("quidor-expected") == "0x1A2B"
    assert page.text("quidor-expected-from") == "(set by you)"

    page.open()  # another visit: remembered, and the confirmation asked again
    assert page.text("quidor-expected") == "0x1A2B"
    status, expected = write_image(page, native, image, sum_="0x1A2B")
    assert expected.status == 0 and status.startswith("The new image part 2 is ready")
    assert page.download("quidor-save-output") == expected.outputs["NEW2.Q7R"]

    open_sum_setting(page)
    page.element("quidor-sum-reset").click()
    assert page.text("quidor-expected") == built_sum(page)
    assert stored_sum(page) is None


@pytest.mark.parametrize("typed", ["0x1a2b", " 6699 ", "0x00001A2B", "6D2E", "0x10000",
                                   "65536", "<b>0x1A2B</b>", "0x"])
def test_a_typed_sum_is_taken_as_quidor_takes_it_and_nothing_else_stored(page, native, typed):
    told = native("quidor", ["--version"], environment={"QUIDOR_IMAGE_SUM": typed})
    takes = told.status == 0
    open_sum_setting(page)
    page.type_into("quidor-sum", typed)
    said = page.wait_for(lambda: (lambda said: said if said and "Checking" not in said
                                  else None)(page.text("quidor-sum-check")))
    use = page.element("quidor-sum-use")
    if takes:
        taken = told.stdout.decode().split("expected image sum ")[1].split()[0]
        assert said == f"quidor takes it as {taken}."
        use.click()
        assert page.text("quidor-expected") == taken
        stored = taken
    else:
        assert told.status == 10
        assert said.startswith("quidor takes no such sum")
        assert not use.is_enabled()
        stored = None
    assert stored_sum(page) == stored


def test_a_remembered_sum_that_quidor_does_not_take_is_forgotten(page):
    page.driver.execute_script("localStorage.setItem('nodetools.quidor.image-sum', '6D2E')")
    page.open()
    assert page.text("quidor-expected") == built_sum(page)
    assert stored_sum(page) is None


def test_a_help_text_too_large_writes_no_image(page, native, tmp_path):
    image = make_image(tmp_path / "KELVOR2.Q7R", built_sum(page))
    text = tmp_path / "long help.txt"
    text.write_bytes(b"".join(b"Line %d of a help text far too long for the node.\r\n" % n
                              for n in range(100)))
    status, expected = write_image(page, native, image, text=text, output="BIG2.Q7R")
    statuses = json.loads(page.text("status-sentences"))["quidor"]["statuses"]
    assert status.startswith(statuses[str(expected.status)]["said"])
    if expected.status == 0:  # a build from before the refusal of a text too large
        assert page.download("quidor-save-output") == expected.outputs["BIG2.Q7R"]
    else:
        assert "BIG2.Q7R" not in expected.outputs and set(page.saves("quidor")) == {"console"}
    page.screenshot("quidor", "quidor-too-large")


def test_the_example_is_an_example_and_takes_the_place_of_nothing_chosen(page, native,
                                                                         build_examples,
                                                                         tmp_path):
    own_image = make_image(tmp_path / "KELVOR2.Q7R", built_sum(page))
    own_text = tmp_path / "helptext.txt"
    own_text.write_bytes(b"NODE1 help\r\n")
    page.choose("quidor-image", own_image)
    page.choose("quidor-text", own_text)
    page.type_into("quidor-output", "MINE2.Q7R")
    status = page.run("quidor-example", "quidor")
    assert status.startswith("The example ran on the stand-in image part 2, filler for trying "
                             "quidor, never to be loaded into a node")
    assert "load it into the node" not in status and page.kind("quidor") == "example"
    args = ["--", "examples/standin2.q7r", "example-NEW2.Q7R", "examples/helptext.txt"]
    assert page.text("quidor-command") == command("quidor", args,
                                                  {"QUIDOR_IMAGE_SUM": built_sum(page)})
    expected = native("quidor", args, {"examples/standin2.q7r": build_examples / "standin2.q7r",
                                       "examples/helptext.txt": HELP_TEXT},
                      outputs=["example-NEW2.Q7R"],
                      environment={"QUIDOR_IMAGE_SUM": built_sum(page)})
    assert page.console("quidor") == shown(expected.printed)
    new_image = expected.outputs["example-NEW2.Q7R"]
    assert page.saves("quidor")["output"] == (
        "example-NEW2.Q7R", "Save the new image made from the stand-in, example-NEW2.Q7R "
                            f"({len(new_image):,} bytes)")
    assert page.download("quidor-save-output") == new_image
    page.screenshot("quidor", "quidor-example")
    # The operator's own files and name are as they were.
    assert page.element("quidor-output").get_property("value") == "MINE2.Q7R"
    assert page.driver.execute_script("return arguments[0].files[0].size",
                                      page.element("quidor-text")) == own_text.stat().st_size
    assert page.text("quidor-image-sum").startswith("KELVOR2.Q7R has the image sum")
    status, mine = write_image(page, native, own_image, own_text, output="MINE2.Q7R")
    assert status.startswith("The new image part 2 is ready: save it and load it into the node")
    assert page.download("quidor-save-output") == mine.outputs["MINE2.Q7R"]


def test_the_command_is_one_the_prompt_of_windows_takes(page, native, tmp_path):
    page.driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {
        "userAgent": "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
                     "Gecko) Chrome/120.0 Safari/537.36", "platform": "Win32"})
    try:
        page.open()
        image = make_image(tmp_path / "KELVOR2.Q7R", built_sum(page))
        text = tmp_path / "my help.txt"
        text.write_bytes(HELP_TEXT.read_bytes())
        page.choose("quidor-image", image)
        page.choose("quidor-text", text)
        page.run("quidor-run", "quidor")
        assert page.text("quidor-command") == (f"set QUIDOR_IMAGE_SUM={built_sum(page)}\n"
                                               'quidor -- KELVOR2.Q7R NEW2.Q7R "my help.txt"')
    finally:
        page.driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": ""})


def test_an_empty_help_text_is_said_to_leave_the_node_s_help_empty(page, native, tmp_path):
    image = make_image(tmp_path / "KELVOR2.Q7R", built_sum(page))
    text = tmp_path / "empty.txt"
    text.write_bytes(b"")
    status, expected = write_image(page, native, image, text)
    assert expected.status == 0 and b"You have 1697 byte(s) remaining" in expected.printed
    assert "The help text is empty" in status and "the node's help will show nothing" in status
    assert page.kind("quidor") == "warning"
    assert page.download("quidor-save-output") == expected.outputs["NEW2.Q7R"]


def test_enter_in_the_typed_sum_uses_it(page):
    open_sum_setting(page)
    page.type_into("quidor-sum", "0x1A2B")
    page.wait_for(lambda: page.element("quidor-sum-use").is_enabled())
    page.element("quidor-sum").send_keys(Keys.ENTER)
    page.wait_for(lambda: page.text("quidor-expected") == "0x1A2B")
    assert stored_sum(page) == "0x1A2B"
