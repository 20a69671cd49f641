"""quidor's panel, at each window size: the chosen image's own sum beside
the expected one, setting the expected sum as a step of its own, a typed sum
checked as quidor takes it, and the runs, each held to the native quidor's
bytes on the same files under the same names and setting.
"""

import json

import pytest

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
    args = ["--", f"../chosen/{image.name}", output, f"../chosen/{text.name}"]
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


def test_an_image_of_another_release_is_said_to_differ_and_refused(page, native, tmp_path):
    image = make_image(tmp_path / "OTHER.Q7R", "0x1A2B")
    page.choose("quidor-image", image)
    assert image_sum_said(page) == (f"OTHER.Q7R has the image sum 0x1A2B, not the expected "
                                    f"{built_sum(page)}: quidor will refuse it as another release.")
    status, expected = write_image(page, native, image)
    assert expected.status == 9
    assert status.startswith("This image is not of the firmware release quidor expects")
    assert set(page.saves("quidor")) == {"console"}
    page.screenshot("quidor", "quidor-other-release")


def test_an_image_and_a_help_text_of_one_name_are_both_read(page, native, tmp_path):
    (tmp_path / "image").mkdir()
    (tmp_path / "text").mkdir()
    image = make_image(tmp_path / "image" / "node.bin", built_sum(page))
    text = tmp_path / "text" / "node.bin"
    text.write_bytes(HELP_TEXT.read_bytes())
    page.choose("quidor-image", image)
    page.choose("quidor-text", text)
    status = page.run("quidor-run", "quidor")
    args = ["--", "../chosen/node.bin", "NEW2.Q7R", "../chosen-2/node.bin"]
    expected = native("quidor", args, {"node.bin": image, "chosen-2/node.bin": text},
                      outputs=["NEW2.Q7R"], environment={"QUIDOR_IMAGE_SUM": built_sum(page)})
    assert expected.status == 0 and status.startswith("The new image part 2 is ready")
    assert page.text("quidor-command") == command("quidor", args,
                                                  {"QUIDOR_IMAGE_SUM": built_sum(page)})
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
    open_sum_setting(page)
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


def test_the_example_is_one_click_with_the_build_s_sum(page, native, build_examples):
    status = page.run("quidor-example", "quidor")
    assert status.startswith("The new image part 2 is ready")
    assert page.text("quidor-command") == (
        f"QUIDOR_IMAGE_SUM={built_sum(page)} quidor -- ../chosen/standin2.q7r NEW2.Q7R "
        "../chosen/helptext.txt")
    expected = native("quidor", ["--", "../chosen/standin2.q7r", "NEW2.Q7R",
                                 "../chosen/helptext.txt"],
                      {"standin2.q7r": build_examples / "standin2.q7r", "helptext.txt": HELP_TEXT},
                      outputs=["NEW2.Q7R"], environment={"QUIDOR_IMAGE_SUM": built_sum(page)})
    assert page.console("quidor") == shown(expected.printed)
    assert page.download("quidor-save-output") == expected.outputs["NEW2.Q7R"]
