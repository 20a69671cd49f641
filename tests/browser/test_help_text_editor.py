"""quidor's help text editor, at each window size: the count shown as the
text is typed or loaded is the one quidor reports for the same file, the
lines as the node will show them, the text saved with CR LF line ends, and
the image written from the editor held to the native quidor's for the
saved text.
"""

import re

import pytest
from selenium.webdriver.common.by import By

from page_under_test import EXAMPLES, make_image

SAID_IN_REPORT = re.compile(rb"You have (\d+) byte\(s\) remaining|You must remove (\d+) byte\(s\)")


def room_reported(printed):
    """The room quidor's capacity report gives: below 0, the bytes to remove."""
    found = SAID_IN_REPORT.search(printed)
    return int(found.group(1)) if found.group(1) else -int(found.group(2))


def room_shown(page):
    """The room the panel shows, once the count is of the text as it stands."""
    def settled():
        said = page.text("quidor-count")
        found = re.match(r"([\d,]+) bytes? (remaining|too many)", said)
        return found and not page.driver.execute_script("return helpText.asking") and found
    found = page.wait_for(settled)
    number = int(found.group(1).replace(",", ""))
    return number if found.group(2) == "remaining" else -number


def paste(page, text):
    """Puts `text` in the editor as a paste does, in one input."""
    page.driver.execute_script("""
        const editor = document.getElementById('quidor-editor');
        editor.value = arguments[0];
        editor.dispatchEvent(new Event('input', {bubbles: true}));""", text)


def saved_text(page):
    return page.download("quidor-save-text")


def sample_text(size, line_end):
    """A help text file of `size` bytes, its lines ended in `line_end`."""
    lines = []
    while sum(len(line) for line in lines) < size:
        lines.append(b"Line %d of the node's help: type ? for the commands." % len(lines) +
                     line_end)
    text = b"".join(lines)[:size]
    return text


@pytest.mark.parametrize("size", [1697, 1698, 1699])
@pytest.mark.parametrize("line_end", [b"\n", b"\r\n"], ids=["LF", "CR LF"])
def test_the_count_is_quidor_s_for_the_same_file(page, native, tmp_path, size, line_end):
    text = sample_text(size, line_end)
    if line_end == b"\n":
        # Typed: all but the last few characters as a paste, the rest key by key.
        paste(page, text[:-8].decode())
        page.element("quidor-editor").send_keys(text[-8:].decode())
    else:
        (tmp_path / "help.txt").write_bytes(text)
        page.choose("quidor-text", tmp_path / "help.txt")
    (tmp_path / "same.txt").write_bytes(text)
    image = make_image(tmp_path / "KELVOR2.Q7R", page.text("quidor-default-sum"))
    told = native("quidor", ["--", "KELVOR2.Q7R", "NEW2.Q7R", "same.txt"],
                  {"KELVOR2.Q7R": image, "same.txt": tmp_path / "same.txt"})
    assert room_shown(page) == room_reported(told.printed)
    # Saved with CR LF line ends, the same text as far as quidor goes.
    saved = saved_text(page)
    assert saved == text.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    # The image written from the editor is the native quidor's of the saved text.
    (tmp_path / "saved.txt").write_bytes(saved)
    page.choose("quidor-image", image)
    status = page.run("quidor-run", "quidor")
    name = page.driver.execute_script("return helpText.name")
    written = native("quidor", ["--", "KELVOR2.Q7R", "NEW2.Q7R", name],
                     {"KELVOR2.Q7R": image, name: tmp_path / "saved.txt"}, outputs=["NEW2.Q7R"],
                     environment={"QUIDOR_IMAGE_SUM": page.text("quidor-default-sum")})
    assert room_reported(written.printed) == room_shown(page)
    if written.status == 0:
        assert status.startswith("The new image part 2 is ready")
        assert page.download("quidor-save-output") == written.outputs["NEW2.Q7R"]
    else:
        assert written.status == 12 and page.saves("quidor").keys() == {"console"}
    page.screenshot("quidor-help-text", f"quidor-editor-{size}")


def test_an_edited_file_is_written_as_edited(page, native, tmp_path):
    page.choose("quidor-text", EXAMPLES / "helptext.txt")
    page.wait_for(lambda: "as loaded" in page.text("quidor-editor-note"))
    page.element("quidor-editor").send_keys("Edited on the page\n")
    assert "edited since it was loaded" in page.text("quidor-editor-note")
    room = room_shown(page)
    image = make_image(tmp_path / "KELVOR2.Q7R", page.text("quidor-default-sum"))
    page.choose("quidor-image", image)
    assert page.run("quidor-run", "quidor").startswith("The new image part 2 is ready")
    assert page.text("quidor-command").endswith("KELVOR2.Q7R NEW2.Q7R helptext.txt")
    (tmp_path / "helptext.txt").write_bytes(saved_text(page))
    written = native("quidor", ["--", "KELVOR2.Q7R", "NEW2.Q7R", "helptext.txt"],
                     {"KELVOR2.Q7R": image, "helptext.txt": tmp_path / "helptext.txt"},
                     outputs=["NEW2.Q7R"],
                     environment={"QUIDOR_IMAGE_SUM": page.text("quidor-default-sum")})
    assert b"Edited on the page\r" in written.outputs["NEW2.Q7R"]
    assert room_reported(written.printed) == room
    assert page.download("quidor-save-output") == written.outputs["NEW2.Q7R"]


def test_the_node_s_view_shows_its_lines_and_what_it_shows_otherwise(page, tmp_path):
    # Lines ended in CR LF, LF and a lone CR; a tab, a character that is not
    # ASCII and a NUL.
    (tmp_path / "help.txt").write_bytes("one\r\ntwo\nthree\rfour\tcafé\0.".encode())
    page.choose("quidor-text", tmp_path / "help.txt")
    page.wait_for(lambda: page.text("quidor-node-lines") == "one\ntwo\nthree\nfour^Icaf\u00e9^@.")
    marks = [(mark.text, mark.get_attribute("title")) for mark in page.driver.find_elements(
        By.CSS_SELECTOR, "#quidor-node-lines .unlike")]
    assert [text for text, _ in marks] == ["^I", "\u00e9", "^@"]
    assert marks[1][1].startswith("C3 A9: not ASCII")
    listed = page.text("quidor-unlike")
    assert "^I (09), line 4: a tab" in listed and "é (C3 A9), line 4: not ASCII" in listed
    assert "^@ (00), line 4: a NUL" in listed
    page.screenshot("quidor-help-text", "quidor-node-view")


def test_a_file_that_is_not_utf8_is_kept_byte_for_byte(page, tmp_path):
    text = b"Caf\xe9 \x81 \xa7 help\r\n"
    (tmp_path / "old.txt").write_bytes(text)
    page.choose("quidor-text", tmp_path / "old.txt")
    page.wait_for(lambda: "not UTF-8" in page.text("quidor-editor-note"))
    assert page.element("quidor-editor").get_property("value") == "Café \x81 § help\n"
    assert saved_text(page) == text
    # A character no byte stands for cannot be written so.
    page.element("quidor-editor").send_keys("\u2192")
    assert "no byte stands for \u2192" in page.wait_for(lambda: page.text("quidor-count"))


def test_the_count_is_announced_once_the_typing_pauses(page):
    said = page.element("quidor-count-said")
    assert said.get_attribute("aria-live") == "polite"
    paste(page, "NODE1 help")
    page.wait_for(lambda: page.text("quidor-count-said"))
    page.element("quidor-editor").send_keys(" and more")
    # Not at every key: the count is shown at once and said after a pause.
    assert page.text("quidor-count-said") == "1,687 bytes remaining in the node's help text area."
    assert page.wait_for(lambda: "1,678" in page.text("quidor-count-said"))
    assert page.element("quidor-editor").accessible_name == "Help text"
