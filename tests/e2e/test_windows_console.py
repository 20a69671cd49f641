"""The Windows programs on a console, as a Windows user meets them: started
in a console window at each of its usual code pages, by a double-click, and
from the batch file that opens a console in their folder.

Under wine a program started on a terminal of this host gets a console of
its own, which wine draws on that terminal in UTF-8: each test runs it on a
pseudo-terminal and reads back what the console showed. A program started
there by Command Prompt shares its console, as in a console window; one
started alone on it is as one started from Explorer, with a console window
of its own. Wine's console has a keyboard only through that terminal, which
is how a test presses a key.
"""

import os
import pty
import re
import select
import shutil
import subprocess
import time

import pytest

from scripts import image_part2
from tests.support.inputs import dos
from tests.support.runner import windows_path
from tests.support.typed import in_code_page

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONSOLE_HERE = os.path.join(ROOT, "packaging", "windows", "Open a console here.cmd")

# The console's code pages a Windows user meets: the OEM ones of the US and
# of western Europe, the ANSI one of western Europe, and UTF-8; each with the
# encoding of the same name here.
CODE_PAGES = {437: "cp437", 850: "cp850", 1252: "cp1252", 65001: "utf-8"}

CAPTURE_NAME = "журнал.txt"
RELOAD_NAME = "Ελληνικά.txt"
WORDS = ["Élodie", "Ωμέγα", "журнал"]
# The blanks before the header words, centred on 80 columns by their
# characters.
HEADER_INDENT = " " * ((80 - sum(len(word) + 1 for word in WORDS)) // 2)
MISSING = "Пароли.txt"
CAPTURE = dos("44.1.2.3            AX.25   N0CALL-1   1\n")
# A password byte that is no character of UTF-8, and a different one in
# each of the other code pages: written as it is, whatever the page.
PASSWORD = b"\xe9t\xe9"
PARAMS = b"Password=" + PASSWORD + b"\r\n"


@pytest.fixture(autouse=True)
def windows_only(build):
    if build.host != "windows":
        pytest.skip("a Windows console")


def on_screen(shown: bytes) -> str:
    """What a console showed, from what wine wrote of it to the terminal: a
    cursor moved on is blanks, other control sequences are left out."""
    text = shown.decode("utf-8", errors="replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    text = re.sub(r"\x1b\][^\x07]*\x07|\x1b\[[0-9;?]*[A-Za-z]", "", text)
    return text.replace("\r", "")


class Console:
    """A program run on a console of its own, drawn on a pseudo-terminal
    wide and tall enough that no line wraps and nothing scrolls."""

    def __init__(self, command: list, cwd: str):
        self.master, slave = pty.openpty()
        subprocess.run(["stty", "cols", "250", "rows", "200"], stdin=slave, check=True)
        self.process = subprocess.Popen(command, cwd=cwd, stdin=slave, stdout=slave,
                                        stderr=slave, start_new_session=True)
        os.close(slave)
        self.shown = b""

    def read(self, until: str = None, seconds: float = 60) -> str:
        """What the console has shown by the time `until` is on it, or the
        program has ended, or `seconds` have passed."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if until is not None and until in on_screen(self.shown):
                break
            ready, _, _ = select.select([self.master], [], [], 0.2)
            if ready:
                try:
                    self.shown += os.read(self.master, 65536)
                except OSError:  # the program has ended, and the terminal with it
                    break
            elif self.process.poll() is not None:
                break
        return on_screen(self.shown)

    def type(self, keys: str) -> None:
        # Wine's console takes the terminal's keys one by one only once it
        # reads them, a moment after it shows its prompt: before, the
        # terminal would make the Enter of a line a line feed.
        time.sleep(1)
        os.write(self.master, keys.encode("utf-8"))

    def end(self) -> int:
        try:
            status = self.process.wait(timeout=60)
        finally:
            if self.process.poll() is None:
                self.process.kill()
            self.read(seconds=1)
            os.close(self.master)
        return status


def command_prompt(build, line: str) -> list:
    """The command that has Command Prompt run `line` and end."""
    return list(build.wrapper) + ["cmd", "/c", line]


def exe(build, name: str) -> str:
    return windows_path(build.programs[name])


def run_files(tmp_path) -> None:
    (tmp_path / CAPTURE_NAME).write_bytes(CAPTURE)
    (tmp_path / "params.txt").write_bytes(PARAMS)


def typed_runs(build, code_page: int, redirected: bool) -> str:
    """Command Prompt's line that sets the console's code page and runs
    ravlin and tesmark on names and words typed in three scripts; with
    `redirected`, their streams go into files."""
    into = (lambda name: f" > {name}") if redirected else (lambda name: "")
    errors = (lambda name: f" 2> {name}") if redirected else (lambda name: "")
    return (f"chcp {code_page} >nul"
            f" & {exe(build, 'ravlin')} {CAPTURE_NAME} {RELOAD_NAME}{into('ravlin.out')}"
            f" & {exe(build, 'tesmark')} params.txt {' '.join(WORDS)}{into('grid.txt')}"
            f" & {exe(build, 'tesmark')} {MISSING}{errors('tesmark.err')}")


@pytest.mark.parametrize("code_page", CODE_PAGES)
def test_a_console_shows_what_was_typed_as_typed(build, tmp_path, code_page):
    run_files(tmp_path)
    console = Console(command_prompt(build, typed_runs(build, code_page, False)), str(tmp_path))
    shown = console.read(until=f"'{MISSING}'")
    assert console.end() == 2, shown
    assert f"Input File: {CAPTURE_NAME}, Output File: {RELOAD_NAME}\n" in shown, shown
    # The console draws no blank after the last character of a line.
    header = HEADER_INDENT + " ".join(WORDS) + "\n"
    assert "\n" + header in "\n" + shown, shown
    assert f"Error - Cannot open file '{MISSING}' for reading\n" in shown, shown
    assert (tmp_path / RELOAD_NAME).read_bytes() == dos("arp 44.1.2.3 + AX.25 N0CALL-1 1\n")


@pytest.mark.parametrize("code_page", CODE_PAGES)
def test_redirected_what_was_typed_is_in_the_code_page(build, tmp_path, code_page):
    run_files(tmp_path)
    encoding = CODE_PAGES[code_page]
    console = Console(command_prompt(build, typed_runs(build, code_page, True)), str(tmp_path))
    console.read()
    assert console.end() == 2

    def typed(text: str) -> bytes:
        return in_code_page(text, encoding)

    assert (tmp_path / "ravlin.out").read_bytes() == (
        typed(f"Input File: {CAPTURE_NAME}, Output File: {RELOAD_NAME}\n")
        + dos("1 records read, 1 records converted.\n"))
    grid = (tmp_path / "grid.txt").read_bytes().split(b"\r\n")
    header = HEADER_INDENT + " ".join(WORDS) + " "
    assert grid[0] == typed(header)
    # The password's bytes as the file holds them, in cells 1 to 3 of row 0.
    assert grid[7] == b" " * 17 + b"0x " + b"    " + b"".join(b" %c  " % c for c in PASSWORD) \
        + b"    " * 6
    assert (tmp_path / "tesmark.err").read_bytes() == typed(
        f"Error - Cannot open file '{MISSING}' for reading\n")


@pytest.mark.parametrize("program, usage_begins, status", [
    ("ravlin", "RAVLIN 1.2 converts", 1),
    ("quidor", "Usage error, try:  quidor", 1),
    ("tesmark", "Error - Usage is :", 1),
])
def test_a_double_click_keeps_the_window_until_a_key(build, tmp_path, program, usage_begins,
                                                     status):
    console = Console(build.command(program), str(tmp_path))
    shown = console.read(until="Press a key to close this window.")
    hint = (f"To run {program}, double-click \"Open a console here.cmd\" in this folder and\n"
            f"type {program} with its file names. Press a key to close this window.\n")
    assert usage_begins in shown and shown.endswith("\n" + hint), shown
    assert shown.index(usage_begins) < shown.index(hint)
    # It waits for the key.
    time.sleep(1)
    assert console.process.poll() is None, "ended without a key"
    console.type("x")
    assert console.end() == status


# Every name of the console, which no tool takes for its output: what it
# wrote there would scroll off the screen, and the run would be no success.
CONSOLE_NAMES = ["CONOUT$", "conout$", "CONIN$", "CON", "con", "\\\\.\\CON"]


@pytest.mark.parametrize("name", CONSOLE_NAMES)
def test_the_console_is_never_an_output(build, tmp_path, name):
    """On a console of its own, a tool given the console as its output
    refuses it, as it refuses any output it cannot open, before it writes a
    byte of its product there."""
    (tmp_path / CAPTURE_NAME).write_bytes(CAPTURE)
    image = image_part2.synthetic_image(image_part2.CODE_AREA, build.image_sum, 1)
    (tmp_path / "img").write_bytes(image)
    (tmp_path / "help.txt").write_bytes(dos("Type ? for help.\n"))
    for program, args, message, status in [
            ("ravlin", [CAPTURE_NAME, name], "Cannot open output file.", 1),
            ("quidor", ["img", name, "help.txt"], "Error: binary file can not be opened.", 4)]:
        console = Console(build.command(program) + args, str(tmp_path))
        shown = console.read(until=message)
        assert console.end() == status, shown
        assert message in shown, shown
        assert "arp 44.1.2.3" not in shown and "records converted" not in shown, shown
    assert sorted(os.listdir(tmp_path)) == sorted([CAPTURE_NAME, "img", "help.txt"])


def test_no_wait_for_a_run_given_its_files(build, tmp_path):
    """Alone on its console, as when a file is dropped on it, a tool that
    was given its files ends as soon as it is done."""
    run_files(tmp_path)
    console = Console(build.command("tesmark") + ["params.txt"], str(tmp_path))
    shown = console.read(until="8x", seconds=60)
    assert console.end() == 0
    assert "x0  x1" in shown and "Press a key" not in shown, shown


def test_no_wait_where_a_console_is_shared(build, tmp_path):
    """Started from Command Prompt, a tool ends as soon as it is done."""
    console = Console(command_prompt(build, f"{exe(build, 'ravlin')} & echo done"), str(tmp_path))
    shown = console.read(until="done", seconds=60)
    # Command Prompt ends with the status of ravlin's usage: echo keeps it.
    assert console.end() == 1
    assert "RAVLIN 1.2 converts" in shown and "Press a key" not in shown, shown


# Folders of names that Windows allows and Command Prompt reads as more than
# a name where it is not told otherwise: a ; ends an entry of PATH; & ( ) ^
# and blanks are its syntax; % and ! start its expansions; and names in
# other alphabets.
FOLDER_NAMES = ["x;y", "Tom & Jerry (1)", "100% ^up^ %x wow!", "Журнал Ωμέγα"]


@pytest.mark.parametrize("folder_name", FOLDER_NAMES)
def test_the_console_opened_in_the_folder_finds_the_tools(build, tmp_path, folder_name):
    """The batch file, double-clicked in the folder that "Extract All" made,
    opens Command Prompt there, with the tools on PATH in every folder.
    Explorer opens a batch file as a program started in the file's folder
    by its path in double quotes, which Windows hands to Command Prompt as
    cmd /s /c ""PATH""; so does the test, as wine's Explorer has no window
    here to click in."""
    folder = tmp_path / folder_name
    (folder / "examples").mkdir(parents=True)
    for program in build.programs.values():
        shutil.copy(program, folder)
    with open(CONSOLE_HERE, "rb") as f:
        (folder / "Open a console here.cmd").write_bytes(f.read().replace(b"\n", b"\r\n"))
    console = Console(list(build.wrapper) + [windows_path(str(folder / "Open a console here.cmd"))],
                      str(folder))
    prompt = windows_path(str(folder)) + ">"
    shown = console.read(until=prompt)
    assert "Type a tool's name and its files, or its name and --help: ravlin --help" in shown
    assert shown.rstrip().endswith(prompt), shown
    for keys, until in [("cd examples\r", "examples>"), ("ravlin --version\r", "License: MIT"),
                        ("exit\r", None)]:
        console.type(keys)
        shown = console.read(until=until, seconds=30 if until else 10)
    assert console.end() == 0
    assert prompt.rstrip(">") + "\\examples>ravlin --version\nravlin (nodetools)" in shown, shown
