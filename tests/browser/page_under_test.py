"""The page under test and what its tests hold it to: the page as a user
works it (choosing files, running, reading the console, saving downloads,
watching its requests), the native programs' runs on the same inputs, and
the inputs the tests make.
"""

import base64
import dataclasses
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from scripts import make_capture  # the model of a capture, the tables' oracle

ROOT = Path(__file__).resolve().parents[2]

RUN_TIMEOUT = 300


@dataclasses.dataclass
class Native:
    """What a native program printed (standard output and standard error, in
    the order written), its status and the files it wrote."""
    status: int
    printed: bytes
    outputs: dict


def native_runner(build):
    """Runs the native programs of the build directory `build`."""
    programs = {"ravlin": build / "converter" / "ravlin", "quidor": build / "helptext" / "quidor",
                "tesmark": build / "pwdtable" / "tesmark"}

    def run(program, args, inputs, outputs=(), environment=None):
        """Runs `program` with `args` in a directory that holds `inputs` (name:
        path), as the page's worker does."""
        with tempfile.TemporaryDirectory() as work:
            for name, path in inputs.items():
                os.symlink(os.path.abspath(path), os.path.join(work, name))
            env = {k: v for k, v in os.environ.items() if k != "QUIDOR_IMAGE_SUM"}
            env.update(environment or {})
            done = subprocess.run([str(programs[program])] + args, cwd=work, env=env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, timeout=RUN_TIMEOUT)
            written = {}
            for name in outputs:
                path = os.path.join(work, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    written[name] = Path(path).read_bytes()
            return Native(done.returncode, done.stdout, written)

    return run


def shown(printed: bytes) -> str:
    """Console bytes as the page shows them: UTF-8 where they are that, else
    one character a byte; every CR LF a line break."""
    try:
        text = printed.decode("utf-8")
    except UnicodeDecodeError:
        text = printed.decode("cp1252", errors="replace")
    return text.replace("\r\n", "\n")


class Page:
    """The page, opened afresh, and what a user does with it."""

    def __init__(self, driver, url, downloads, screenshots):
        self.driver = driver
        self.url = url
        self.downloads = downloads
        self.screenshots = screenshots
        self.seen_page = False

    def open(self):
        self.driver.get(self.url)
        # Ready once quidor has told the page the build's default image sum.
        self.wait_for(lambda: self.element("quidor-sum-default").get_property("textContent"))

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def wait_for(self, condition, timeout=30):
        return WebDriverWait(self.driver, timeout).until(lambda _: condition())

    def choose(self, input_id, path):
        self.element(input_id).send_keys(str(path))

    def type_into(self, field_id, text):
        field = self.element(field_id)
        field.clear()
        field.send_keys(text)

    def run(self, button_id, tool):
        """Clicks the button and waits for the run to end: the status line."""
        self.element(button_id).click()
        return self.wait_for(lambda: self.finished(tool), RUN_TIMEOUT)

    def finished(self, tool):
        # Read at one moment: the run may end between two reads.
        text, kind = self.driver.execute_script(
            "const status = arguments[0]; return [status.textContent, status.className]",
            self.element(f"{tool}-status"))
        return text if text and "running" not in kind else None

    def console(self, tool):
        return self.element(f"{tool}-console").get_property("textContent")

    def download(self, link_id, timeout=60):
        """Clicks a download link: the bytes of the file saved, by the name the
        link gives it."""
        link = self.element(link_id)
        name = link.get_attribute("download")
        target = self.downloads / name
        if target.exists():
            target.unlink()
        link.click()

        def saved():
            partial = list(self.downloads.glob("*.crdownload"))
            return target.exists() and not partial
        self.wait_for(saved, timeout)
        return target.read_bytes()

    def screenshot(self, element_id, name):
        """The element whole, also where it reaches past the window."""
        if not self.screenshots:
            return
        box = self.driver.execute_script("""
            const box = arguments[0].getBoundingClientRect(), margin = 8;
            return {x: box.left + scrollX - margin, y: box.top + scrollY - margin,
                    width: box.width + 2 * margin, height: box.height + 2 * margin, scale: 1};""",
            self.element(element_id))
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": box, "captureBeyondViewport": True})
        self.screenshots.mkdir(parents=True, exist_ok=True)
        (self.screenshots / f"{name}.png").write_bytes(base64.b64decode(shot["data"]))

    def requests_and_refusals(self):
        """Every request the page made since it was opened, other than for
        itself and the blobs its workers start from, and every connection the
        content security policy refused."""
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] != "Network.requestWillBeSent":
                continue
            url = message["params"]["request"]["url"]
            # Whatever the browser loaded before the page is its own business.
            self.seen_page = self.seen_page or url == self.url
            if self.seen_page and url != self.url and not url.startswith("blob:"):
                requests.append(url)
        refusals = [entry["message"] for entry in self.driver.get_log("browser")
                    if "Content Security Policy" in entry["message"]]
        return requests, refusals


def large_capture(path, lines):
    """A generated capture of `lines` lines at `path`."""
    capture, _, _, _ = make_capture.generate(lines, seed=1)
    path.write_bytes(capture)
    return path


def make_image(path, image_sum):
    """A synthetic image part 2 with the image sum `image_sum`."""
    subprocess.run([sys.executable, str(ROOT / "scripts" / "make_image.py"), str(path),
                    "--sum", image_sum], check=True)
    return path

