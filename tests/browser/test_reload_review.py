"""The review of a reload file, at each window size: each command beside
the capture line that ravlin's trace of the run gives for it, the lines
that gave none greyed, held to the native ravlin's trace and reload file of
the same capture; and a review of a million lines, shown in pieces.
"""

import re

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


def test_the_review_of_the_example_pairs_each_command_with_its_line(page, native):
    page.run("ravlin-example", "ravlin")
    assert page.text("ravlin-review-how").startswith("ravlin runs again on the same capture")
    said = open_review(page)
    # The review's own run, traced, on the same files.
    args = ["--", "examples/capture.txt", "example-reload.txt", "debug"]
    assert page.text("ravlin-command") == "ravlin " + " ".join(args)
    expected = native("ravlin", args, {"examples/capture.txt": EXAMPLES / "capture.txt"},
                      outputs=["example-reload.txt"])
    trace = traced_lines(expected.printed)
    commands = sum(len(made) for _, made in trace)
    uncommanded = [text for text, made in trace if not made]
    assert said == (f"{commands} commands from {len(trace)} lines read; {len(uncommanded)} of "
                    "them gave no command (greyed).")
    shown = rows(page)
    assert [(text, made) for _, text, _, made, _ in shown] == trace
    assert [text for _, text, _, _, greyed in shown if greyed] == uncommanded
    # Each command numbered as it stands in the reload file.
    reload = expected.outputs["example-reload.txt"].decode("latin-1").split("\r\n")
    for _, _, numbers, made, _ in shown:
        assert [reload[int(number) - 1] for number in numbers] == made
    assert [number for _, _, numbers, _, _ in shown for number in numbers] == \
        [str(n) for n in range(1, commands + 1)]
    assert page.download("ravlin-save-output") == expected.outputs["example-reload.txt"]
    wide, page_width, window_width = page.wider_than_the_window()
    assert wide == [] and page_width <= window_width
    page.screenshot("ravlin", "ravlin-review")


def test_a_traced_run_is_reviewed_from_its_own_trace(page, tmp_path):
    capture = tmp_path / "capture.txt"
    capture.write_bytes((EXAMPLES / "capture.txt").read_bytes())
    page.choose("ravlin-capture", capture)
    page.element("ravlin-debug").click()
    page.run("ravlin-run", "ravlin")
    assert page.text("ravlin-review-how") == "From this run's trace."
    console = page.console("ravlin")
    open_review(page)
    # No other run: the console is the one the review was made from.
    assert page.console("ravlin") == console
    assert len(rows(page)) == 21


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
