"""The page under test and what its tests hold it to: the page as a user
works it (choosing files, running, reading the status, the console and the
save links, saving, watching its requests and its layout), the native
programs' runs on the same inputs under the same names, and the inputs the
tests make.
"""

import base64
import dataclasses
import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from scripts import make_capture  # the model of a capture, the tables' oracle
from scripts import process_memory

ROOT = Path(__file__).resolve().parents[2]
EXAMPLES = ROOT / "examples"
# Each tool of the page by the source directory (and build directory) of its program.
SOURCE_DIRECTORIES = {"ravlin": "converter", "quidor": "helptext", "tesmark": "pwdtable"}

RUN_TIMEOUT = 300


@dataclasses.dataclass
class Native:
    """What a native program printed (standard output and standard error, in
    the order written), its standard output alone, its status and the files
    it wrote."""
    status: int
    printed: bytes
    stdout: bytes
    outputs: dict


def native_runner(build):
    """Runs the native programs of the build directory `build`."""
    programs = {tool: build / directory / tool for tool, directory in SOURCE_DIRECTORIES.items()}

    def run(program, args, inputs=None, outputs=(), environment=None):
        """Runs `program` with `args` in a working directory that holds
        `inputs` (path: file, the path from the working directory, such as
        "capture.txt" or "examples/capture.txt"), as the page's worker lays
        them out. Runs it twice, once with both console streams into one pipe
        and once with standard output alone."""
        with tempfile.TemporaryDirectory() as work:
            for name, path in (inputs or {}).items():
                place = os.path.join(work, name)
                os.makedirs(os.path.dirname(place), exist_ok=True)
                os.symlink(os.path.abspath(path), place)
            env = {k: v for k, v in os.environ.items() if k != "QUIDOR_IMAGE_SUM"}
            env.update(environment or {})
            command = [str(programs[program])] + args
            merged = subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    timeout=RUN_TIMEOUT)
            written = {}
            for name in outputs:
                path = os.path.join(work, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    written[name] = Path(path).read_bytes()
            alone = subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   timeout=RUN_TIMEOUT)
            return Native(merged.returncode, merged.stdout, alone.stdout, written)

    return run


def command(program, args, environment=None):
    """The command the page shows for a run: the setting first, an argument
    with a blank in it in double quotes."""
    words = [f"{name}={value}" for name, value in (environment or {}).items()] + [program]
    return " ".join(words + [f'"{arg}"' if " " in arg else arg for arg in args])


def shown(printed: bytes) -> str:
    """Console bytes as the page shows them: each line UTF-8 where it is
    that, else one character a byte (as a browser's windows-1252, which
    leaves the five bytes it has no character for as their code points);
    every CR LF a line break."""
    text = []
    lines = printed.split(b"\n")
    for line in [line + b"\n" for line in lines[:-1]] + [lines[-1]]:
        try:
            text.append(line.decode("utf-8"))
        except UnicodeDecodeError:
            text.append("".join(bytes([b]).decode("cp1252", errors="ignore") or chr(b)
                                for b in line))
    return "".join(text).replace("\r\n", "\n")


class Page:
    """The page, opened afresh, and what a user does with it."""

    def __init__(self, driver, url, downloads, window, screenshots):
        self.driver = driver
        self.url = url
        self.downloads = downloads
        self.window = window
        self.screenshots = screenshots
        self.seen_page = False

    def open(self):
        self.driver.get(self.url)
        # Ready once quidor has told the page the image sum it expects.
        self.wait_for(lambda: self.element("quidor").get_attribute("data-ready"))

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def text(self, element_id):
        return self.element(element_id).get_property("textContent")

    def wait_for(self, condition, timeout=30):
        return WebDriverWait(self.driver, timeout).until(lambda _: condition())

    def choose(self, input_id, path):
        self.element(input_id).send_keys(str(path))

    def type_into(self, field_id, text):
        field = self.element(field_id)
        field.clear()
        field.send_keys(text)

    def run(self, button_id, tool):
        """Clicks the button and waits for the run to end, its files to save
        made: the status sentence, which has the focus then, so that a
        screen reader reads it out."""
        self.element(button_id).click()
        status = self.wait_for(lambda: self.finished(tool), RUN_TIMEOUT)
        assert self.focused() == f"{tool}-status"
        return status

    def finished(self, tool):
        # Read at one moment: the run may end between two reads.
        text, kind, preparing = self.driver.execute_script("""
            const [status, preparing] = arguments;
            return [status.textContent, status.className, !preparing.hidden]""",
            self.element(f"{tool}-status"), self.element(f"{tool}-preparing"))
        return text if text and "running" not in kind and not preparing else None

    def kind(self, tool):
        return self.element(f"{tool}-status").get_attribute("class").split()[-1]

    def console(self, tool):
        return self.text(f"{tool}-console")

    def saves(self, tool):
        """The save links shown: {role: (file name, link text)}."""
        links = self.driver.find_elements(By.CSS_SELECTOR, f"#{tool}-save-list a")
        return {link.get_attribute("id").removeprefix(f"{tool}-save-"):
                (link.get_attribute("download"), link.text) for link in links}

    def download(self, link_id, timeout=60):
        """Clicks a download link: the bytes of the file saved, by the name the
        link gives it."""
        link = self.element(link_id)
        name = link.get_attribute("download")
        target = self.downloads / name
        if target.exists():
            target.unlink()
        self.driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", link)
        link.click()

        def saved():
            partial = list(self.downloads.glob("*.crdownload"))
            return target.exists() and not partial
        self.wait_for(saved, timeout)
        return target.read_bytes()

    def browser_memory(self, seconds=2):
        """The memory that all the browser's processes hold, in bytes: the
        least of it over `seconds`, so that garbage the browser is about to
        collect does not count, and what it holds on to does."""
        least = None
        for _ in range(int(seconds / 0.2)):
            time.sleep(0.2)
            pids = process_memory.descendants(self.driver.service.process.pid)
            held = process_memory.memory_kib(pids) * 1024
            least = held if least is None else min(least, held)
        return least

    def focused(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def screenshot(self, element_id, name, readme=None):
        """The element whole, also where it reaches past the window, as
        WINDOW/NAME.png; at the window named in `readme` ({window: name})
        also as the README's NAME.png beside the windows' directories."""
        if not self.screenshots:
            return
        box = self.driver.execute_script("""
            const box = arguments[0].getBoundingClientRect(), margin = 8;
            return {x: Math.max(0, box.left + scrollX - margin), y: box.top + scrollY - margin,
                    width: box.width + 2 * margin, height: box.height + 2 * margin, scale: 1};""",
            self.element(element_id))
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": box, "captureBeyondViewport": True})
        self.screenshots.mkdir(parents=True, exist_ok=True)
        png = base64.b64decode(shot["data"])
        (self.screenshots / f"{name}.png").write_bytes(png)
        if readme and self.window in readme:
            (self.screenshots.parent / f"{readme[self.window]}.png").write_bytes(png)

    def wider_than_the_window(self):
        """Every element shown that reaches past either side of the window,
        but for what a box that scrolls sideways holds, and how wide the page
        is against the window."""
        return self.driver.execute_script("""
            const inScroller = (element) => {
              for (let e = element.parentElement; e; e = e.parentElement) {
                const overflow = getComputedStyle(e).overflowX;
                if (overflow === 'auto' || overflow === 'scroll') return true;
              }
              return false;
            };
            // The window's width as laid out: a phone's browser zooms out to
            // what is wider (innerWidth then grows with it), so not that.
            const width = document.documentElement.clientWidth;
            const wide = [...document.body.querySelectorAll('*')].filter((e) => {
              const box = e.getBoundingClientRect();
              return box.width && e.checkVisibility() && !inScroller(e) &&
                     (box.left < -0.5 || box.right > width + 0.5);
            }).map((e) => e.tagName + (e.id ? '#' + e.id : '') + '.' + e.className);
            return [wide, document.documentElement.scrollWidth, width];""")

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


def make_image(path, image_sum, seed=2):
    """A synthetic image part 2 with the image sum `image_sum`: by default of
    other filler than the stand-in among the examples (seed 1), as a node's
    own image is."""
    subprocess.run([sys.executable, str(ROOT / "scripts" / "make_image.py"), str(path),
                    "--sum", image_sum, "--seed", str(seed)], check=True)
    return path
