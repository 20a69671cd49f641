"""tesmark's panel, at each window size: the grid saved as standard output
alone and the console apart, header words as typed, held to the native
tesmark's bytes on the same file under the same name.
"""

from selenium.webdriver.common.by import By

from page_under_test import EXAMPLES, command, shown


def make_grid(page, native, save, heading=""):
    """Chooses `save`, types `heading`, runs the panel, and tesmark natively
    as the page should have run it: the status sentence and the native run."""
    page.choose("tesmark-file", save)
    if heading:
        page.type_into("tesmark-header", heading)
    status = page.run("tesmark-run", "tesmark")
    args = ["--", save.name] + heading.split()
    expected = native("tesmark", args, {save.name: save})
    assert page.text("tesmark-command") == command("tesmark", args)
    assert page.console("tesmark") == shown(expected.printed)
    assert page.download("tesmark-save-console") == expected.printed
    return status, expected


def test_the_grid_is_saved_alone_and_printed_alone(page, native, tmp_path):
    save = tmp_path / "params.txt"
    save.write_bytes(b"Password = first\r\n" + (EXAMPLES / "params.txt").read_bytes())
    status, expected = make_grid(page, native, save, "Node HILLTP  password table")
    assert expected.status == 0 and expected.printed.startswith(b"Warning - Multiple passwords")
    assert status.startswith("The grid is ready")
    assert "the grid is of the last one" in status
    assert page.saves("tesmark")["output"] == (
        "grid.txt", f"Save the grid, grid.txt ({len(expected.stdout):,} bytes)")
    # Standard output alone, as `tesmark params.txt ... > grid.txt` gives it.
    assert page.download("tesmark-save-output") == expected.stdout
    assert page.element("tesmark-print").is_enabled()
    page.screenshot("tesmark", "tesmark-grid", readme={"desktop": "tesmark"})

    # "Print the grid" prints the grid alone, for as long as the print lasts.
    page.driver.execute_script("""
        window.print = () => { window.printedAs = document.body.className; };""")
    page.element("tesmark-print").click()
    assert page.driver.execute_script("return window.printedAs") == "printing-grid"
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    assert shown_in_print(page)[-1] == "tesmark-console"
    assert set(shown_in_print(page)) <= {"tesmark", "tesmark-result", "tesmark-console"}
    page.screenshot("tesmark-console", "tesmark-printed", readme={"desktop": "tesmark-printed"})
    # Once printed, the browser's own Print prints the page as shown.
    page.driver.execute_script("window.dispatchEvent(new Event('afterprint'))")
    assert {"ravlin", "quidor", "tesmark-console"} <= set(shown_in_print(page))


def shown_in_print(page):
    """The ids of the elements shown."""
    return [element.get_attribute("id") for element in
            page.driver.find_elements(By.CSS_SELECTOR, "body [id]") if element.is_displayed()]


def test_the_browser_s_print_prints_the_page_as_shown(page):
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    assert {"ravlin-title", "quidor-title", "tesmark-title"} <= set(shown_in_print(page))
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    page.run("ravlin-example", "ravlin")
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    assert {"ravlin-status", "ravlin-console"} <= set(shown_in_print(page))
    # On paper, the console is ink on white.
    assert page.driver.execute_script(
        "return getComputedStyle(arguments[0]).color", page.element("ravlin-console")) == \
        "rgb(0, 0, 0)"


def test_the_grid_reads_with_its_labels_on_the_window(page, native):
    page.run("tesmark-example", "tesmark")
    # The row label 0x and the column label x9 both on the screen, in the console's box.
    seen = page.driver.execute_script("""
        const box = arguments[0].getBoundingClientRect();
        const where = (text) => {
          const walker = document.createTreeWalker(arguments[0], NodeFilter.SHOW_TEXT);
          for (let node; (node = walker.nextNode());) {
            const at = node.textContent.indexOf(text);
            if (at < 0) continue;
            const range = document.createRange();
            range.setStart(node, at);
            range.setEnd(node, at + text.length);
            const r = range.getBoundingClientRect();
            return r.left >= box.left && r.right <= box.right;
          }
          return null;
        };
        return [where('0x'), where('x9'), where('8x')];""", page.element("tesmark-console"))
    assert seen == [True, True, True]
    expected = native("tesmark", ["--", "examples/params.txt", "Node", "HILLTP", "password",
                                  "table"], {"examples/params.txt": EXAMPLES / "params.txt"})
    # The text is the grid as printed, blanks and all.
    assert page.console("tesmark") == shown(expected.printed)
    page.screenshot("tesmark", "tesmark-grid-labels")


def test_a_password_longer_than_the_grid_is_said_to_be_cut(page, native, tmp_path):
    save = tmp_path / "params.txt"
    save.write_bytes(b"Password = " + bytes(range(33, 127)) + b"0123456\r\n")
    status, expected = make_grid(page, native, save)
    assert expected.status == 0
    assert status.startswith("The grid is ready") and "position 89, holds a character" in status
    assert page.download("tesmark-save-output") == expected.stdout
    # A password that leaves the last cell empty says nothing of it.
    save.write_bytes(b"Password = " + bytes(range(33, 33 + 88)) + b"\r\n")
    status, _ = make_grid(page, native, save)
    assert status.startswith("The grid is ready") and "position 89" not in status


def test_header_words_show_as_typed_beside_a_password_that_is_not_utf8(page, native, tmp_path):
    save = tmp_path / "latin.txt"
    save.write_bytes(b"Password = p\xe4ss\xa7\r\n")
    status, expected = make_grid(page, native, save, "café Node")
    assert expected.status == 0
    assert page.console("tesmark").splitlines()[0].strip() == "café Node"
    assert "ä" in page.console("tesmark") and "§" in page.console("tesmark")
    assert page.download("tesmark-save-output") == expected.stdout


def test_a_file_without_a_password_offers_no_grid(page, native, tmp_path):
    save = tmp_path / "nopass.txt"
    save.write_bytes(b"; Parameter save\r\nCallsign = N0CALL\r\npassword = lower case\r\n")
    status, expected = make_grid(page, native, save)
    assert expected.status == 4
    assert status.startswith("This file holds no Password line")
    assert set(page.saves("tesmark")) == {"console"}
    assert not page.element("tesmark-print").is_enabled()


def test_the_last_password_of_a_large_save_file(page, native, tmp_path):
    save = tmp_path / "big.txt"
    lines = b"".join(b"Parm%06d = %d\r\n" % (n, n) for n in range(1_000_000))
    save.write_bytes(b"Password = first\r\n" + lines + b"Password = Zq7!x\r\n\x1a")
    status, expected = make_grid(page, native, save)
    assert expected.status == 0 and b"Multiple passwords" in expected.printed
    assert page.download("tesmark-save-output") == expected.stdout


def test_the_example_is_an_example_and_takes_the_place_of_nothing_chosen(page, native,
                                                                         tmp_path):
    own = tmp_path / "params.txt"
    own.write_bytes(b"Password = mine\r\n")
    page.choose("tesmark-file", own)
    page.type_into("tesmark-header", "My node")
    status = page.run("tesmark-example", "tesmark")
    assert status.startswith("The example ran: the grid is of the password in the example save")
    args = ["--", "examples/params.txt", "Node", "HILLTP", "password", "table"]
    assert page.text("tesmark-command") == command("tesmark", args)
    expected = native("tesmark", args, {"examples/params.txt": EXAMPLES / "params.txt"})
    assert page.console("tesmark") == shown(expected.printed)
    assert page.saves("tesmark")["output"][0] == "example-grid.txt"
    assert page.download("tesmark-save-output") == expected.stdout
    # The next run is the operator's own, heading and all.
    assert page.element("tesmark-header").get_property("value") == "My node"
    status, mine = make_grid(page, native, own, "My node")
    assert status.startswith("The grid is ready")
    assert page.saves("tesmark")["output"][0] == "grid.txt"
    assert page.download("tesmark-save-output") == mine.stdout
