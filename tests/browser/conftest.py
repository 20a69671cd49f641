"""The fixtures of the page's tests: a headless Chromium driven through
chromedriver, the built page opened from disk afresh for each test at each
of two window sizes (a desktop's 1280x800 and a phone's 390x844), and the
native programs of the same sources (page_under_test.py has the rest).

    python3 -m pytest tests/browser --page-file build/wasm/nodetools.html \\
        --native-build build/wasm/native [--examples build/wasm/examples] \\
        [--screenshot-dir DIR]

(The wasm preset's CTest test page_in_browser runs it so.)
"""

import os
from pathlib import Path

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

import page_under_test
from page_under_test import Page

# name: (width, height, a phone's screen)
WINDOWS = {"desktop": (1280, 800, False), "phone": (390, 844, True)}


def pytest_addoption(parser):
    parser.addoption("--page-file", required=True, help="the built nodetools.html")
    parser.addoption("--native-build", required=True,
                     help="a native build directory of the same sources")
    parser.addoption("--examples", help="the build's examples (the stand-in image part 2)")
    parser.addoption("--screenshot-dir", help="where to write a screenshot of each state")
    parser.addoption("--chromium", default="chromium")
    parser.addoption("--chromedriver", default="chromedriver")


@pytest.fixture(scope="session")
def browser(request, tmp_path_factory):
    options = webdriver.ChromeOptions()
    options.binary_location = request.config.getoption("--chromium")
    # This host has no network: everything that would try to reach one is off.
    for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1280,800",
                     f"--user-data-dir={tmp_path_factory.mktemp('profile')}"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    driver = webdriver.Chrome(service=Service(request.config.getoption("--chromedriver")),
                              options=options)
    driver.set_script_timeout(page_under_test.RUN_TIMEOUT)
    yield driver
    driver.quit()


@pytest.fixture(scope="session")
def native(request):
    return page_under_test.native_runner(Path(request.config.getoption("--native-build")).resolve())


@pytest.fixture(scope="session")
def build_examples(request):
    found = request.config.getoption("--examples")
    if not found:
        pytest.skip("no --examples: the build's stand-in image part 2 is not known")
    return Path(found)


@pytest.fixture(params=list(WINDOWS))
def page(browser, request, tmp_path):
    window = request.param
    width, height, phone = WINDOWS[window]
    if phone:
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    else:
        browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        browser.set_window_size(width, height)
    downloads = tmp_path / "downloads"
    downloads.mkdir()
    browser.execute_cdp_cmd("Browser.setDownloadBehavior",
                            {"behavior": "allow", "downloadPath": str(downloads)})
    browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    # Nothing of an earlier test in the logs.
    browser.get("about:blank")
    browser.get_log("performance")
    browser.get_log("browser")
    screenshots = request.config.getoption("--screenshot-dir")
    url = Path(request.config.getoption("--page-file")).resolve().as_uri()
    opened = Page(browser, url, downloads, window,
                  Path(screenshots) / window if screenshots else None)
    opened.open()
    # Nothing remembered from an earlier test either.
    browser.execute_script("localStorage.clear()")
    opened.open()
    return opened


@pytest.fixture(scope="session")
def large_capture(tmp_path_factory):
    """A generated capture of 1,000,000 lines."""
    return page_under_test.large_capture(tmp_path_factory.mktemp("large") / "capture.txt",
                                         1_000_000)
