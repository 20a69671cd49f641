"""What every installed copy of the tools must be, wherever it was installed
from: `cmake --install` or the Debian package.

The tools are those of the record the build writes, tools.json
(cmake/Tools.cmake). Each installed program must run as the program of the
build tree it was installed from: started without arguments it prints the
same usage text and ends with the same status, 1, and with --version it
names itself, the package and the release of the record. A program that was installed but cannot run
(a missing library, a file that is not the program) fails here, where a
look at the file names would not. And each must be as shipped: no .comment
section (the compiler's and the libraries' version notes), and, for the
release build, no shared library but libc and its loader.
"""

import json
import os
import re
import subprocess

USAGE_STATUS = 1

# The shared libraries a release program may load: libc and the loader.
LIBC_ONLY = re.compile(rb"^(libc\.so\.\d+|ld-linux[-\w.]*\.so\.\d+)$")


def load_record(path):
    """The record of the tools in the tools.json at `path`."""
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def run_problems(path, tool, release):
    """What is wrong with a run of the installed program of `tool` (an entry
    of the record) at `path`; `release` is the record's version."""
    program = tool["name"]
    if not os.access(path, os.X_OK):
        return [f"{program}: not installed as {path}"]
    run = subprocess.run([path], capture_output=True, stdin=subprocess.DEVNULL)
    built = subprocess.run([tool["program"]], capture_output=True, stdin=subprocess.DEVNULL)
    problems = []
    if run.returncode != USAGE_STATUS:
        problems.append(f"{program}: status {run.returncode}, expected {USAGE_STATUS}")
    if not (run.stdout or run.stderr):
        problems.append(f"{program}: no usage text")
    if (run.stdout, run.stderr) != (built.stdout, built.stderr):
        problems.append(f"{program}: usage {run.stdout[:80]!r} {run.stderr[:80]!r}, "
                        f"the build's {built.stdout[:80]!r} {built.stderr[:80]!r}")
    version = subprocess.run([path, "--version"], capture_output=True, stdin=subprocess.DEVNULL)
    # An answer of the tool's own: the host's line end.
    named = f"{program} (nodetools) {release}\n".encode()
    if version.returncode != 0 or not version.stdout.startswith(named):
        problems.append(f"{program} --version: status {version.returncode}, "
                        f"output {version.stdout[:80]!r}")
    return problems


def elf_problems(readelf, path, libc_only):
    """What is wrong with the installed program at `path` as a file: its
    .comment section, and with `libc_only` every library beyond libc."""
    problems = []
    sections = subprocess.run([readelf, "-W", "-S", path], capture_output=True,
                              check=True).stdout
    if re.search(rb"\s\.comment\s", sections):
        problems.append(f"{path}: has a .comment section")
    if libc_only:
        dynamic = subprocess.run([readelf, "-W", "-d", path], capture_output=True,
                                 check=True).stdout
        for library in re.findall(rb"\(NEEDED\)\s+Shared library: \[([^]]+)\]", dynamic):
            if not LIBC_ONLY.match(library):
                problems.append(f"{path}: loads {library.decode()}, not only libc")
    return problems


def page_problems(page_text, tool, path):
    """What is wrong with the installed manual page of `tool`, read as
    `page_text`: it must be the page of the build, byte for byte."""
    with open(tool["page"], "rb") as f:
        if page_text != f.read():
            return [f"{path}: not the manual page {tool['page']}"]
    return []


def page_name(tool):
    return os.path.basename(tool["page"])


def report(problems, summary):
    """Prints each problem, or the summary when there is none: the exit
    status of the check."""
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print(summary)
    return 1 if problems else 0
