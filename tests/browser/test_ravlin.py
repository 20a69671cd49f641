"""ravlin's panel, at each window size: each file chosen through the page's
own input, what it says, shows and saves held to the native ravlin's bytes
on the same capture under the same names.
"""

import pytest
from selenium.webdriver.common.by import By

from page_under_test import EXAMPLES, command, shown

PNG = b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00"


def convert(page, native, capture, output="reload.txt", debug=False, typed=None):
    """Chooses `capture`, runs the panel (with the name `typed` in the
    field, `output` by default) and ravlin natively as the page should have
    run it: the status sentence and the native run."""
    page.choose("ravlin-capture", capture)
    if typed is not None or output != "reload.txt":
        page.type_into("ravlin-output", output if typed is None else typed)
    if debug:
        page.element("ravlin-debug").click()
    status = page.run("ravlin-run", "ravlin")
    args = ["--", capture.name, output] + (["debug"] if debug else [])
    expected = native("ravlin", args, {capture.name: capture}, outputs=[output])
    assert page.text("ravlin-command") == command("ravlin", args)
    if len(expected.printed) <= 1_000_000:  # else shown in part, as the test of that has it
        assert page.console("ravlin") == shown(expected.printed)
    assert page.download("ravlin-save-console") == expected.printed
    return status, expected


def test_converts_a_capture_and_saves_the_reload_file_and_the_console(page, native):
    status, expected = convert(page, native, EXAMPLES / "capture.txt", debug=True)
    assert expected.status == 0
    assert status.startswith("The reload file is ready")
    assert page.kind("ravlin") == "ok"
    assert page.text("ravlin-exit") == "Exit status 0"
    reload = expected.outputs["reload.txt"]
    assert page.saves("ravlin")["output"] == (
        "reload.txt", f"Save the reload file, reload.txt ({len(reload):,} bytes)")
    assert page.download("ravlin-save-output") == reload
    page.screenshot("ravlin", "ravlin-converted", readme={"desktop": "ravlin"})


@pytest.mark.parametrize("lines, status, said", [
    # A mode line whose values are not in the capture: stopped after the commands before it.
    (b"44.1.2.3            AX.25   N0CALL-1   1\r\nNODE1:N0CALL-1} mode\r\n", 2,
     "The capture stops in the middle of a display"),
    # A locked route without its ':'.
    (b"44.1.2.3            AX.25   N0CALL-1   1\r\n> 1 NODE1 N0CALL-2   200 !\r\n", 4,
     "A locked route line (one with '!') has no ':'"),
], ids=["status 2", "status 4"])
def test_a_run_that_stops_offers_what_it_wrote_before_the_stop(page, native, tmp_path, lines,
                                                                status, said):
    capture = tmp_path / "cut short.txt"
    capture.write_bytes(lines)
    sentence, expected = convert(page, native, capture, output="my reload.txt")
    assert expected.status == status
    assert sentence.startswith(said)
    assert "holds only the commands written before the stop" in sentence
    assert page.kind("ravlin") == "failed"
    written = expected.outputs["my reload.txt"]
    assert written
    assert page.saves("ravlin")["output"] == (
        "my reload.txt", "Save the reload file as written before the stop, my reload.txt "
                         f"({len(written):,} bytes)")
    assert page.download("ravlin-save-output") == written
    page.screenshot("ravlin", f"ravlin-stopped-{status}",
                    readme={"phone": "phone-ravlin"} if status == 2 else None)


@pytest.mark.parametrize("lines, status, said", [
    (b"", 0, "Nothing in this file looked like a node display"),
    (PNG, 0, "Nothing in this file looked like a node display"),
    (b"NODE1:N0CALL-1} mode\r\n", 2, "No command was written before the stop"),
], ids=["empty", "an image", "stopped before a command"])
def test_a_run_that_wrote_nothing_offers_no_reload_file(page, native, tmp_path, lines, status,
                                                         said):
    capture = tmp_path / "capture.txt"
    capture.write_bytes(lines)
    sentence, expected = convert(page, native, capture)
    assert expected.status == status and expected.outputs["reload.txt"] == b""
    assert said in sentence
    assert page.kind("ravlin") == ("warning" if status == 0 else "failed")
    assert set(page.saves("ravlin")) == {"console"}
    page.screenshot("ravlin", f"ravlin-nothing-{status}")


def test_a_capture_that_cannot_be_read_leaves_no_reload_file_to_save(page, tmp_path):
    capture = tmp_path / "capture.txt"
    capture.write_bytes((EXAMPLES / "capture.txt").read_bytes())
    page.choose("ravlin-capture", capture)
    # Changed between choosing it and running, which the browser then no longer reads.
    with capture.open("ab") as more:
        more.write(b"NODE1:N0CALL-1} bye\r\n")
    status = page.run("ravlin-run", "ravlin")
    # As a read error: the program goes on to its summary and status 3.
    assert page.text("ravlin-exit") == "Exit status 3"
    assert "records read" in page.console("ravlin")
    assert page.kind("ravlin") == "failed"
    assert status.startswith("ravlin could not read the whole capture")
    assert set(page.saves("ravlin")) == {"console"}


@pytest.mark.parametrize("capture_name, typed, output", [
    # Chosen files named like options.
    ("--help", "reload.txt", "reload.txt"),
    ("--version", "-r.txt", "-r.txt"),
    # A folder typed before the name: the browser chooses where it saves.
    ("capture.txt", "C:\\Users\\op\\Desktop\\reload.txt", "reload.txt"),
    ("capture.txt", "../reload.txt", "reload.txt"),
    ("capture.txt", "out/reload.txt", "reload.txt"),
    ("capture.txt", "  reload 2.txt  ", "reload 2.txt"),
], ids=["--help", "--version and -r.txt", "Windows path", "parent folder", "folder",
        "blanks around"])
def test_the_program_sees_the_names_the_operator_knows(page, native, tmp_path, capture_name,
                                                       typed, output):
    capture = tmp_path / capture_name
    capture.write_bytes((EXAMPLES / "capture.txt").read_bytes())
    status, expected = convert(page, native, capture, output=output, typed=typed)
    assert expected.status == 0, expected.printed
    assert status.startswith("The reload file is ready")
    assert page.console("ravlin").startswith(f"Input File: {capture_name}, Output File: {output}")
    note = page.text("ravlin-output-note")
    assert note.startswith(f"Saved as {output} where your browser saves downloads")
    # The browser may save under another name: the note says so, and promises none.
    assert "a name of its own, such as" in note
    assert ("chooses the folder" in note) == ("/" in typed or "\\" in typed)
    assert page.download("ravlin-save-output") == expected.outputs[output]


@pytest.mark.parametrize("capture_name, typed, problem", [
    ("", "", "Give the file a name"),
    ("", "out/", "Give the file a name"),
    ("", "--", "needs a letter or a digit"),
    ("", "reload:1.txt", "cannot hold"),
    ("", "reload\u202etxt.exe", "cannot hold"),
    ("", ".reload", "cannot begin with a dot"),
    ("", "reload.", "nor end in a dot"),
    ("", "reload.txt~", "nor end in a dot or a ~"),
    ("", "con.txt", "con is the name of a device on Windows"),
    # The capture's own name, which ravlin would refuse, whatever the letter case.
    ("capture.txt", "capture.txt", "capture.txt is the name of the capture chosen above"),
    ("Capture.TXT", "../capture.txt", "capture.txt is the name of the capture chosen above"),
    # A capture named as the suggested reload file: said as soon as it is chosen.
    ("reload.txt", None, "reload.txt is the name of the capture chosen above"),
], ids=["empty", "a folder alone", "no letter", "a colon", "turned around", "a leading dot",
        "a trailing dot", "a trailing ~", "a device", "the capture's name",
        "the capture's name in other letters", "a capture named reload.txt"])
def test_a_name_that_will_not_do_is_refused_before_the_run(page, tmp_path, capture_name, typed,
                                                          problem):
    capture = tmp_path / (capture_name or "capture.txt")
    capture.write_bytes((EXAMPLES / "capture.txt").read_bytes())
    page.choose("ravlin-capture", capture)
    page.run("ravlin-example", "ravlin")
    if typed is not None:
        page.type_into("ravlin-output", typed)
    assert problem in page.text("ravlin-output-note")
    status = page.run("ravlin-run", "ravlin")
    assert status.startswith("The reload file name will not do") and problem in status
    # The last run's results went with the new attempt.
    assert page.console("ravlin") == "" and page.saves("ravlin") == {}
    assert not page.element("ravlin-ran").is_displayed()


def test_a_long_name_wraps_within_the_window(page, tmp_path):
    capture = tmp_path / "capture_of_the_node_HILLTP_recorded_on_the_first_of_May.txt"
    capture.write_bytes((EXAMPLES / "capture.txt").read_bytes())
    page.choose("ravlin-capture", capture)
    page.type_into("ravlin-output", "reload_file_of_the_node_HILLTP_of_the_first_of_May.txt")
    page.run("ravlin-run", "ravlin")
    wide, page_width, window_width = page.wider_than_the_window()
    assert wide == [] and page_width <= window_width
    page.screenshot("ravlin", "ravlin-long-names")


def test_the_example_is_an_example_and_takes_the_place_of_nothing_chosen(page, native, tmp_path):
    own = tmp_path / "capture.txt"  # the example's name, as the operator's own capture may have
    own.write_bytes(b"44.1.2.9            AX.25   N0CALL-9   3\r\n")
    page.choose("ravlin-capture", own)
    page.type_into("ravlin-output", "my-node-reload.txt")
    status = page.run("ravlin-example", "ravlin")
    assert status.startswith("The example ran") and "never upload it to a node" in status
    assert page.kind("ravlin") == "example"
    # Shown as the example's, from a folder of its own, under a name of its own.
    args = ["--", "examples/capture.txt", "example-reload.txt"]
    assert page.text("ravlin-command") == command("ravlin", args)
    expected = native("ravlin", args, {"examples/capture.txt": EXAMPLES / "capture.txt"},
                      outputs=["example-reload.txt"])
    assert page.console("ravlin") == shown(expected.printed)
    reload = expected.outputs["example-reload.txt"]
    assert page.saves("ravlin") == {
        "output": ("example-reload.txt", f"Save the example's reload file, example-reload.txt "
                                         f"({len(reload):,} bytes)"),
        "console": ("example-ravlin-console.txt", "Save the example's console, "
                    f"example-ravlin-console.txt ({len(expected.printed):,} bytes)")}
    assert page.download("ravlin-save-output") == reload
    page.screenshot("ravlin", "ravlin-example")
    # What the operator chose is as it was, and the next run is theirs alone.
    assert page.driver.execute_script(
        "return arguments[0].files[0].size", page.element("ravlin-capture")) == own.stat().st_size
    assert page.element("ravlin-output").get_property("value") == "my-node-reload.txt"
    status = page.run("ravlin-run", "ravlin")
    assert status.startswith("The reload file is ready: save it, then upload it")
    mine = native("ravlin", ["--", "capture.txt", "my-node-reload.txt"], {"capture.txt": own},
                  outputs=["my-node-reload.txt"])
    assert page.saves("ravlin")["output"] == (
        "my-node-reload.txt", "Save the reload file, my-node-reload.txt "
                              f"({len(mine.outputs['my-node-reload.txt']):,} bytes)")
    assert page.download("ravlin-save-output") == mine.outputs["my-node-reload.txt"]


def test_the_exit_status_is_said_alone_and_the_manual_s_words_are_a_click_away(page, tmp_path):
    capture = tmp_path / "empty.txt"
    capture.write_bytes(b"")
    page.choose("ravlin-capture", capture)
    status = page.run("ravlin-run", "ravlin")
    # The sentence of this run, a warning; not the manual's entry for every run of status 0.
    assert status.startswith("Nothing in this file looked like a node display")
    assert page.text("ravlin-exit") == "Exit status 0"
    meaning = page.element("ravlin-exit-meaning")
    assert not meaning.is_displayed()
    page.element("ravlin-exit").click()
    assert meaning.text.startswith("In the manual's words: The capture was converted")
    meaning.find_element(By.CSS_SELECTOR, "a").click()
    assert page.element("ravlin-manual").get_attribute("open") is not None
    assert page.element("ravlin-manual-EXIT_STATUS").is_displayed()


def test_a_million_line_capture_shows_its_progress(page, native, large_capture):
    # Traced, so that the run outlasts the first interval of the progress
    # however fast the program reads. Every progress text the page shows
    # during the run.
    page.driver.execute_script("""
        window.progressSeen = [];
        new MutationObserver(() => window.progressSeen.push(
            document.getElementById('ravlin-progress-text').textContent))
          .observe(document.getElementById('ravlin-progress-text'), {childList: true});""")
    status, expected = convert(page, native, large_capture, debug=True)
    assert expected.status == 0 and status.startswith("The reload file is ready")
    total = f"{large_capture.stat().st_size:,}"
    seen = page.driver.execute_script("return window.progressSeen")
    assert seen[-1] == f"{total} of {total} bytes read"
    assert any(not text.startswith(total) for text in seen), seen  # part of the way
    assert page.download("ravlin-save-output") == expected.outputs["reload.txt"]


def test_a_console_larger_than_shown_is_saved_whole_and_no_message_holds_it(page, native,
                                                                              tmp_path):
    # The sizes of the buffers each message from a worker brings the page.
    page.driver.execute_script("""
        window.messageBytes = [];
        const add = EventTarget.prototype.addEventListener;
        const sizes = (value) => !value || typeof value !== 'object' ? 0
          : ArrayBuffer.isView(value) ? value.byteLength
          : Object.values(value).reduce((sum, v) => sum + sizes(v), 0);
        const set = Object.getOwnPropertyDescriptor(Worker.prototype, 'onmessage').set;
        Object.defineProperty(Worker.prototype, 'onmessage', {set(handler) {
          set.call(this, (event) => { messageBytes.push(sizes(event.data)); handler(event); });
        }});""")
    capture = tmp_path / "capture.txt"
    capture.write_bytes((EXAMPLES / "capture.txt").read_bytes() * 1500)
    status, expected = convert(page, native, capture, debug=True)
    assert expected.status == 0 and len(expected.printed) > 2_000_000
    shown_part = page.console("ravlin")
    note = (f"\n[the first 1,000,000 of {len(expected.printed):,} bytes: save the console for "
            "all of it]")
    assert shown_part == shown(expected.printed[:1_000_000]) + note
    assert max(page.driver.execute_script("return window.messageBytes")) <= 1_000_000
    assert page.download("ravlin-save-output") == expected.outputs["reload.txt"]
