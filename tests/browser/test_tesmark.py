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
    args = ["--", f"../chosen/{save.name}"] + heading.split()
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

    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    shown_in_print = [element.get_attribute("id") for element in
                      page.driver.find_elements(By.CSS_SELECTOR, "body [id]")
                      if element.is_displayed()]
    assert shown_in_print[-1] == "tesmark-console"
    assert set(shown_in_print) <= {"tesmark", "tesmark-result", "tesmark-console"}, shown_in_print
    page.screenshot("tesmark-console", "tesmark-printed", readme={"desktop": "tesmark-printed"})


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


def test_the_example_is_one_click(page, native):
    status = page.run("tesmark-example", "tesmark")
    assert status.startswith("The grid is ready")
    expected = native("tesmark", ["--", "../chosen/params.txt", "Node", "HILLTP", "password",
                                  "table"], {"params.txt": EXAMPLES / "params.txt"})
    assert page.console("tesmark") == shown(expected.printed)
    assert page.download("tesmark-save-output") == expected.stdout
