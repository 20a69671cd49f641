"""The page as a whole, at each window size: it makes no request and stays
one small file, Tab reaches every control, each panel opens its manual,
and nothing is wider than the window, while each tool has run.
"""

import re
from pathlib import Path

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_under_test import EXAMPLES, ROOT, SOURCE_DIRECTORIES

TOOLS = list(SOURCE_DIRECTORIES)


def use_every_tool(page):
    for tool in TOOLS:
        page.run(f"{tool}-example", tool)


def open_every_details(page):
    for details in page.driver.find_elements(By.CSS_SELECTOR, "details"):
        page.driver.execute_script("arguments[0].open = true", details)


def test_the_page_makes_no_request_and_is_one_small_file(page):
    use_every_tool(page)
    for tool in TOOLS:
        page.download(f"{tool}-save-output")
    assert page.requests_and_refusals() == ([], [])
    assert Path(page.url.removeprefix("file://")).stat().st_size < 1_000_000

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


def test_tab_reaches_every_control_and_each_has_a_name(page):
    use_every_tool(page)
    open_every_details(page)
    controls = [element for element in page.driver.find_elements(
                    By.CSS_SELECTOR, "input, button, summary, a[href], [tabindex='0']")
                if element.is_displayed() and element.is_enabled()]
    assert len(controls) > 30
    page.driver.execute_script("document.activeElement.blur()")
    reached = []
    for _ in range(3 * len(controls)):
        ActionChains(page.driver).send_keys(Keys.TAB).perform()
        focused = page.driver.switch_to.active_element
        if focused in reached:
            break
        reached.append(focused)
    missing = [control.get_attribute("id") or control.text for control in controls
               if control not in reached]
    assert missing == []
    unnamed = [control.get_attribute("id") for control in controls if not control.accessible_name]
    assert unnamed == []


@pytest.mark.parametrize("tool", TOOLS)
def test_each_panel_opens_its_manual_without_the_linux_passages(page, tool):
    manual = page.element(f"{tool}-manual")
    manual.find_element(By.CSS_SELECTOR, "summary").click()
    said = " ".join(page.text(f"{tool}-manual").split())
    assert f"{tool.upper()}(1)" in said and "EXIT STATUS" in said
    source = (ROOT / SOURCE_DIRECTORIES[tool] / f"{tool}.1.in").read_text()
    listed = re.findall(r"^\.It (\d+)$", source.split(".Sh EXIT STATUS")[1].split(".El")[0],
                        re.MULTILINE)
    shown_statuses = page.driver.execute_script(
        "return [...arguments[0].closest('section').querySelectorAll('dt')].map((dt) => "
        "dt.textContent)", page.element(f"{tool}-manual-EXIT_STATUS"))
    assert shown_statuses == listed
    # No line of a Linux-only passage whose words stand nowhere else in the source.
    linux = re.compile(r'^\.\\" linux\{\n(.*?)^\.\\" \}linux\n', re.MULTILINE | re.DOTALL)
    elsewhere = " ".join(linux.sub("", source).split())
    only_linux = [" ".join(line.split()) for passage in linux.findall(source)
                  for line in passage.splitlines()
                  if len(line) > 20 and not line.startswith(".") and "\\" not in line
                  and " ".join(line.split()) not in elsewhere]
    assert only_linux
    assert [line for line in only_linux if line in said] == []
    # Another tool's name leads to its manual.
    for link in manual.find_elements(By.CSS_SELECTOR, 'a.Xr[href$="-manual"]')[:1]:
        page.driver.execute_script("arguments[0].click()", link)
        other = link.get_attribute("href").split("#")[1]
        assert page.element(other).get_attribute("open") is not None
    page.screenshot(f"{tool}-manual", f"{tool}-manual")


def test_nothing_is_wider_than_the_window_and_consoles_scroll_as_a_block(page):
    use_every_tool(page)
    open_every_details(page)
    wide, page_width, window_width = page.wider_than_the_window()
    assert wide == [] and page_width <= window_width
    for tool in TOOLS:
        box = page.element(f"{tool}-console")
        scrolls, overflow = page.driver.execute_script(
            "const c = arguments[0]; return [c.scrollWidth > c.clientWidth, "
            "getComputedStyle(c).overflowX]", box)
        # A console wider than its box scrolls sideways, whole.
        assert not scrolls or overflow == "auto"
        assert page.driver.execute_script("return getComputedStyle(arguments[0]).whiteSpace",
                                          box) == "pre"
    # A check box stays beside its label's first line.
    check, label = page.element("ravlin-debug"), page.driver.find_element(
        By.CSS_SELECTOR, "label[for='ravlin-debug']")
    assert check.rect["x"] + check.rect["width"] <= label.rect["x"]
    assert abs(check.rect["y"] - label.rect["y"]) < label.rect["height"] / 2
    page.screenshot("tesmark", "tesmark-grid-in-window")


@pytest.mark.parametrize("field, tool, refusal", [
    ("ravlin-output", "ravlin", "Choose the capture file first."),
    ("quidor-output", "quidor", "Choose the image part 2 first."),
    ("tesmark-header", "tesmark", "Choose the parameter save file first."),
])
def test_enter_in_a_text_field_does_what_its_button_does(page, field, tool, refusal):
    page.element(field).send_keys("x", Keys.ENTER)
    assert page.wait_for(lambda: page.finished(tool)) == refusal
    assert page.focused() == f"{tool}-status"


def test_a_synopsis_has_a_blank_after_the_program_s_name(page):
    page.element("ravlin-manual").find_element(By.CSS_SELECTOR, "summary").click()
    # The gap between the name and its arguments, against a blank of the same font.
    gap, blank = page.driver.execute_script("""
        const cells = document.querySelector('#ravlin-manual table.Nm').rows[0].cells;
        const name = cells[0].querySelector('code').getBoundingClientRect();
        const range = document.createRange();
        range.selectNodeContents(cells[1]);
        const probe = document.createElement('code');
        probe.textContent = ' ';
        probe.style.whiteSpace = 'pre';
        cells[0].append(probe);
        const width = probe.getBoundingClientRect().width;
        probe.remove();
        return [range.getClientRects()[0].left - name.right, width];""")
    assert gap >= blank * 0.9


def test_a_replaced_result_gives_its_memory_back(page, tmp_path):
    capture = tmp_path / "capture.txt"
    # About 100 MB, whose reload file of about 47 MB a result holds.
    capture.write_bytes((EXAMPLES / "capture.txt").read_bytes() * 70_000)
    after = []
    for _ in range(4):
        page.choose("ravlin-capture", capture)
        assert page.run("ravlin-run", "ravlin").startswith("The reload file is ready")
        after.append(page.browser_memory())
    held = page.driver.execute_script(
        "return Number(document.getElementById('ravlin-save-output').textContent"
        ".match(/\\(([\\d,]+) bytes\\)/)[1].replace(/,/g, ''))")
    # The fourth run costs what the first did, give or take one result; not
    # three results more, the three that it replaced.
    assert after[-1] - after[0] < held, (after, held)
