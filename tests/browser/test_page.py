"""The page in headless Chromium, opened from disk: for each tool its main
path, an error status and a large input, each file chosen through the page's
own inputs, what the page shows and saves held to the native program's bytes
on the same inputs; that it makes no request; that Tab reaches every control.
"""

from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_under_test import ROOT, make_image, shown

EXAMPLES = ROOT / "examples"
# What the page says of a run, before the manual page's words for its status.
ENDED = "{} ended with exit status {}: "


def assert_same_run(page, tool, native, status_line):
    assert ENDED.format(tool, native.status) in status_line, status_line
    assert page.console(tool) == shown(native.printed)


# --- ravlin ------------------------------------------------------------------

def test_ravlin_converts_a_capture_with_its_trace(page, native):
    page.choose("ravlin-capture", EXAMPLES / "capture.txt")
    page.element("ravlin-debug").click()
    status = page.run("ravlin-run", "ravlin")
    expected = native("ravlin", ["capture.txt", "reload.txt", "debug"],
                      {"capture.txt": EXAMPLES / "capture.txt"}, outputs=["reload.txt"])
    assert status == ("ravlin ended with exit status 0: The capture was converted, "
                      "or --help or --version was answered.")
    assert page.console("ravlin") == shown(expected.printed)
    assert page.element("ravlin-command").text == "ravlin capture.txt reload.txt debug"
    assert page.download("ravlin-download") == expected.outputs["reload.txt"]
    page.screenshot("ravlin", "ravlin")


def test_ravlin_mode_line_without_values_is_status_2_under_another_name(page, native, tmp_path):
    capture = tmp_path / "cut short.txt"
    capture.write_bytes(b"44.1.2.3            AX.25   N0CALL-1   1\r\nNODE1:N0CALL-1} mode\r\n")
    page.choose("ravlin-capture", capture)
    page.type_into("ravlin-output", "my reload.txt")
    status = page.run("ravlin-run", "ravlin")
    expected = native("ravlin", ["cut short.txt", "my reload.txt"], {"cut short.txt": capture},
                      outputs=["my reload.txt"])
    assert expected.status == 2
    assert_same_run(page, "ravlin", expected, status)
    assert "not followed by the line or lines of its values" in status
    # The commands written before the failure, as the program left them.
    assert page.download("ravlin-download") == expected.outputs["my reload.txt"]


def test_ravlin_converts_a_million_line_capture_showing_its_progress(page, native, large_capture):
    # Every progress text the page shows during the run.
    page.driver.execute_script("""
        window.progressSeen = [];
        new MutationObserver(() => window.progressSeen.push(
            document.getElementById('ravlin-progress-text').textContent))
          .observe(document.getElementById('ravlin-progress-text'), {childList: true});""")
    page.choose("ravlin-capture", large_capture)
    status = page.run("ravlin-run", "ravlin")
    expected = native("ravlin", ["capture.txt", "reload.txt"], {"capture.txt": large_capture},
                      outputs=["reload.txt"])
    assert_same_run(page, "ravlin", expected, status)
    total = f"{large_capture.stat().st_size:,}"
    seen = page.driver.execute_script("return window.progressSeen")
    assert seen[-1] == f"{total} of {total} bytes read"
    assert any(not text.startswith(total) for text in seen), seen  # part of the way
    assert page.download("ravlin-download") == expected.outputs["reload.txt"]


# --- quidor ------------------------------------------------------------------

def test_quidor_reads_and_remembers_the_image_sum_then_programs_the_image(page, native,
                                                                           tmp_path):
    image = make_image(tmp_path / "KELVOR2.Q7R", "0x1A2B")
    page.choose("quidor-image", image)
    status = page.run("quidor-sum-read", "quidor")
    told = native("quidor", ["--image-sum", "KELVOR2.Q7R"], {"KELVOR2.Q7R": image})
    assert page.element("quidor-sum").get_property("value") == told.printed.decode().strip()
    assert status.startswith("Image sum 0x1A2B read from KELVOR2.Q7R")

    page.open()  # another visit: the sum is remembered
    assert page.element("quidor-sum").get_property("value") == "0x1A2B"
    page.choose("quidor-image", image)
    page.choose("quidor-text", EXAMPLES / "helptext.txt")
    status = page.run("quidor-run", "quidor")
    expected = native("quidor", ["KELVOR2.Q7R", "NEW2.Q7R", "helptext.txt"],
                      {"KELVOR2.Q7R": image, "helptext.txt": EXAMPLES / "helptext.txt"},
                      outputs=["NEW2.Q7R"], environment={"QUIDOR_IMAGE_SUM": "0x1A2B"})
    assert expected.status == 0
    assert_same_run(page, "quidor", expected, status)
    assert "warning" not in page.element("quidor-status").get_attribute("class")
    assert page.download("quidor-download") == expected.outputs["NEW2.Q7R"]
    page.screenshot("quidor", "quidor")


def test_quidor_refuses_an_image_of_another_release(page, native, tmp_path):
    image = make_image(tmp_path / "OTHER.Q7R", "0x1A2B")
    default = page.element("quidor-sum-default").text.split()[-1].rstrip(".")
    page.type_into("quidor-sum", default)
    page.choose("quidor-image", image)
    page.choose("quidor-text", EXAMPLES / "helptext.txt")
    status = page.run("quidor-run", "quidor")
    expected = native("quidor", ["OTHER.Q7R", "NEW2.Q7R", "helptext.txt"],
                      {"OTHER.Q7R": image, "helptext.txt": EXAMPLES / "helptext.txt"},
                      outputs=["NEW2.Q7R"], environment={"QUIDOR_IMAGE_SUM": default})
    assert expected.status == 9
    assert_same_run(page, "quidor", expected, status)
    assert "The image sum is not that of the supported release." in status


def test_quidor_shows_a_help_text_too_large_as_a_warning(page, native, tmp_path):
    image = make_image(tmp_path / "KELVOR2.Q7R", "0x1A2B")
    text = tmp_path / "long help.txt"
    text.write_bytes(b"".join(b"Line %d of a help text far too long for the node.\r\n" % n
                              for n in range(20_000)))
    page.type_into("quidor-sum", "0x1A2B")
    page.choose("quidor-image", image)
    page.choose("quidor-text", text)
    page.type_into("quidor-output", "BIG2.Q7R")
    status = page.run("quidor-run", "quidor")
    expected = native("quidor", ["KELVOR2.Q7R", "BIG2.Q7R", "long help.txt"],
                      {"KELVOR2.Q7R": image, "long help.txt": text}, outputs=["BIG2.Q7R"],
                      environment={"QUIDOR_IMAGE_SUM": "0x1A2B"})
    assert expected.status == 0
    assert status.startswith("Warning: the help text is too large")
    assert "warning" in page.element("quidor-status").get_attribute("class")
    assert_same_run(page, "quidor", expected, status)
    assert page.download("quidor-download") == expected.outputs["BIG2.Q7R"]


# --- tesmark -----------------------------------------------------------------

def test_tesmark_prints_the_grid_and_prints_it_alone(page, native):
    page.choose("tesmark-file", EXAMPLES / "params.txt")
    page.type_into("tesmark-header", "Node HILLTP  password table")
    status = page.run("tesmark-run", "tesmark")
    expected = native("tesmark", ["params.txt", "Node", "HILLTP", "password", "table"],
                      {"params.txt": EXAMPLES / "params.txt"})
    assert expected.status == 0
    assert_same_run(page, "tesmark", expected, status)
    assert page.element("tesmark-print").is_enabled()
    page.screenshot("tesmark", "tesmark")

    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    shown_in_print = [element.get_attribute("id") for element in
                      page.driver.find_elements(By.CSS_SELECTOR, "body [id]")
                      if element.is_displayed()]
    assert shown_in_print[-1] == "tesmark-console"
    assert set(shown_in_print) <= {"tesmark", "tesmark-result", "tesmark-console"}, shown_in_print
    page.screenshot("tesmark-console", "tesmark-printed")


def test_tesmark_file_without_password_is_status_4(page, native, tmp_path):
    save = tmp_path / "nopass.txt"
    save.write_bytes(b"; Parameter save\r\nCallsign = N0CALL\r\npassword = lower case\r\n")
    page.choose("tesmark-file", save)
    status = page.run("tesmark-run", "tesmark")
    expected = native("tesmark", ["nopass.txt"], {"nopass.txt": save})
    assert expected.status == 4
    assert_same_run(page, "tesmark", expected, status)
    assert not page.element("tesmark-print").is_enabled()


def test_tesmark_finds_the_last_password_of_a_large_save_file(page, native, tmp_path):
    save = tmp_path / "big.txt"
    lines = b"".join(b"Parm%06d = %d\r\n" % (n, n) for n in range(1_000_000))
    save.write_bytes(b"Password = first\r\n" + lines + b"Password = Zq7!x\r\n\x1a")
    page.choose("tesmark-file", save)
    status = page.run("tesmark-run", "tesmark")
    expected = native("tesmark", ["big.txt"], {"big.txt": save})
    assert expected.status == 0 and b"Multiple passwords" in expected.printed
    assert_same_run(page, "tesmark", expected, status)


# --- the page as a whole -----------------------------------------------------

def use_every_tool(page, tmp_path):
    page.choose("ravlin-capture", EXAMPLES / "capture.txt")
    page.run("ravlin-run", "ravlin")
    page.download("ravlin-download")
    page.choose("quidor-image", make_image(tmp_path / "KELVOR2.Q7R", "0x1A2B"))
    page.run("quidor-sum-read", "quidor")
    page.choose("quidor-text", EXAMPLES / "helptext.txt")
    page.run("quidor-run", "quidor")
    page.choose("tesmark-file", EXAMPLES / "params.txt")
    page.run("tesmark-run", "tesmark")


def test_the_page_makes_no_request_and_is_one_small_file(page, tmp_path):
    use_every_tool(page, tmp_path)
    assert page.requests_and_refusals() == ([], [])
    assert Path(page.url.removeprefix("file://")).stat().st_size < 500_000

    # The same watch sees a request when one is made.
    page.driver.execute_script("""
        fetch('http://192.0.2.1/data').catch(() => {});
        const image = document.createElement('img');
        image.src = 'http://192.0.2.1/image.png';
        document.body.append(image);""")
    page.wait_for(lambda: page.driver.execute_script(
        "return document.querySelector('img').complete"))
    requests, refusals = page.requests_and_refusals()
    assert requests == ["http://192.0.2.1/image.png"]
    assert any("192.0.2.1/data" in refusal for refusal in refusals), refusals
    assert any("192.0.2.1/image.png" in refusal for refusal in refusals), refusals


def test_tab_reaches_every_control_and_each_has_a_name(page, tmp_path):
    use_every_tool(page, tmp_path)
    controls = [element for element in page.driver.find_elements(
                    By.CSS_SELECTOR, "input, button, a[href], [tabindex]")
                if element.is_displayed() and element.is_enabled()]
    assert len(controls) > 20
    page.driver.execute_script("document.activeElement.blur()")
    reached = []
    for _ in range(3 * len(controls)):
        ActionChains(page.driver).send_keys(Keys.TAB).perform()
        focused = page.driver.switch_to.active_element
        if focused in reached:
            break
        reached.append(focused)
    missing = [control.get_attribute("id") for control in controls if control not in reached]
    assert missing == []
    unnamed = [control.get_attribute("id") for control in controls if not control.accessible_name]
    assert unnamed == []
