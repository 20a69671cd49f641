"""The review of a reload file, at each window size: each command beside
the capture line that ravlin's trace of the run gives for it, the lines
that gave none greyed, held to the native ravlin's trace and reload file of
the same capture; and a review of a million lines, shown in pieces.
"""

import re

import pytest
from selenium.webdriver.common.keys import Keys

from page_under_test import EXAMPLES

TRACED, COMMAND = b"Converting: ", b"Output Str: "


def traced_lines(console):
    """The native trace, parsed on its own: [(capture line, [commands])]."""
    lines = []
    for line in console.split(b"\r\n"):
        if line.startswith(TRACED):
            lines.append((line[len(TRACED):].decode("latin-1"), []))
        elif line.startswith(COMMAND):
            lines[-1][1].append(line[len(COMMAND):].decode("latin-1"))
    return lines


def open_review(page):
    page.element("ravlin-review-open").click()
    page.wait_for(lambda: page.finished("ravlin"), 120)
    said = page.wait_for(lambda: (lambda text: text if text and "Reading" not in text else None)(
        page.text("ravlin-review-status")), 120)
    assert page.focused() == "ravlin-review-status"
    return said


def rows(page):
    """The rows shown: [(line number, capture line, [reload line numbers], [commands], greyed)]."""
    found = page.driver.execute_script("""
        return [...document.querySelectorAll('#ravlin-review-rows tr')].map((tr) =>
          [...tr.cells].map((td) => td.textContent).concat([tr.className === 'none']));""")
    return [(int(line.replace(",", "")), text, numbers.split("\n") if numbers else [],
             commands.split("\n") if not greyed else [], greyed)
            for line, text, numbers, commands, greyed in found]


def assert_review_is_of(page, expected, reload_name):
    """The review shown pairs each line of the native run's trace with its
    commands, numbered as they stand in its reload file, and greys the
    lines that gave none."""
    trace = traced_lines(expected.printed)
    commands = sum(len(made) for _, made in trace)
    uncommanded = [text for text, made in trace if not made]
    assert page.text("ravlin-review-status") == (
        f"{commands} command{'s' if commands != 1 else ''} from {len(trace)} lines read; "
        f"{len(uncommanded)} of them gave no command (greyed).")
    shown = rows(page)
    assert [(text, [made for made in commands_shown if not made.startswith("(an empty line")])
            for _, text, _, commands_shown, _ in shown] == trace
    assert [text for _, text, _, _, greyed in shown if greyed] == uncommanded
    # Each command, and each empty line one took along, as it stands in the reload file.
    reload = expected.outputs[reload_name].decode("latin-1").split("\r\n")[:-1]
    numbers = [int(number) for _, _, numbers, _, _ in shown for number in numbers]
    assert numbers == list(range(1, len(reload) + 1))
    for _, _, numbers, made, _ in shown:
        assert [reload[int(number) - 1] or "(an empty line: the command took its line end along)"
                for number in numbers] == made


def test_the_review_of_the_example_pairs_each_command_with_its_line(page, native):
    page.run("ravlin-example", "ravlin")
    assert page.text("ravlin-review-how").startswith("ravlin runs again on the same capture")
    open_review(page)
    # The review's own run, traced, on the same files.
    args = ["--", "examples/capture.txt", "example-reload.txt", "debug"]
    assert page.text("ravlin-command") == "ravlin " + " ".join(args)
    expected = native("ravlin", args, {"examples/capture.txt": EXAMPLES / "capture.txt"},
                      outputs=["example-reload.txt"])
    assert_review_is_of(page, expected, "example-reload.txt")
    assert page.download("ravlin-save-output") == expected.outputs["example-reload.txt"]
    wide, page_width, window_width = page.wider_than_the_window()
    assert wide == [] and page_width <= window_width
    page.screenshot("ravlin", "ravlin-review")


@pytest.mark.parametrize("more, status", [
    # A locked route whose quality ends the line: its command takes the line end along.
    (b"> 1 NODE1:N0CALL-2 200!\r\n", 0),
    # A locked route without its ':': the review is of what was written before the stop.
    (b"> 1 NODE1 N0CALL-2   200 !\r\n44.1.2.7            AX.25   N0CALL-7   1\r\n", 4),
], ids=["a command with its line end", "a stop"])
def test_a_traced_run_is_reviewed_from_its_own_trace(page, native, tmp_path, more, status):
    capture = tmp_path / "capture.txt"
    capture.write_bytes((EXAMPLES / "capture.txt").read_bytes() + more)
    page.choose("ravlin-capture", capture)
    page.element("ravlin-debug").click()
    page.run("ravlin-run", "ravlin")
    assert page.text("ravlin-review-how") == "From this run's trace."
    console = page.console("ravlin")
    open_review(page)
    # No other run: the console is the one the review was made from.
    assert page.console("ravlin") == console
    expected = native("ravlin", ["--", "capture.txt", "reload.txt", "debug"],
                      {"capture.txt": capture}, outputs=["reload.txt"])
    assert expected.status == status
    assert_review_is_of(page, expected, "reload.txt")


def test_a_million_lines_are_reviewed_in_pieces(page, native, large_capture):
    page.choose("ravlin-capture", large_capture)
    page.element("ravlin-debug").click()
    page.run("ravlin-run", "ravlin")
    said = open_review(page)
    # As many lines and commands as ravlin's summary counts.
    summary = native("ravlin", ["--", "capture.txt", "reload.txt"], {"capture.txt": large_capture},
                     outputs=[]).printed.decode().split("\r\n")[-2]
    lines, commands = (int(count) for count in re.findall(r"\d+", summary))
    assert said.startswith(f"{commands:,} commands from {lines:,} lines read; ")
    assert page.text("ravlin-review-shown") == f"Lines 1 to 500 of {lines:,}"
    first = rows(page)
    assert len(first) == 500 and first[0][0] == 1 and first[-1][0] == 500
    page.element("ravlin-review-later").click()
    page.wait_for(lambda: page.text("ravlin-review-shown").startswith("Lines 501 to 1,000"))
    page.element("ravlin-review-line").send_keys(str(lines), Keys.ENTER)
    page.wait_for(lambda: page.text("ravlin-review-shown").endswith(f"to {lines:,} of {lines:,}"))
    assert rows(page)[-1][0] == lines
    assert not page.element("ravlin-review-later").is_enabled()
    # One block that scrolls, on a phone as on a desktop.
    assert page.driver.execute_script("return getComputedStyle(arguments[0]).overflowX",
                                      page.element("ravlin-review-lines")) == "auto"
    wide, page_width, window_width = page.wider_than_the_window()
    assert wide == [] and page_width <= window_width
    page.screenshot("ravlin", "ravlin-review-million")
