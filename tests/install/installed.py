"""What every installed copy of the three programs must be, wherever it was
installed from: `cmake --install` or the Debian package.

Each program must run: started without arguments it prints its usage text
and ends with status 1, and with --version it names itself and the package. A program that was installed but cannot run (a
missing library, a file that is not the program) fails here, where a look
at the file names would not. And each must be as shipped: no .comment
section (the compiler's and the libraries' version notes), and, for the
release build, no shared library but libc and its loader.
"""

import os
import re
import subprocess

# Each program, where its usage text goes, the first line of that text as it
# is written (every line end CR LF, on every host), and its manual page.
PROGRAMS = [
    ("ravlin", "stdout",
     b"RAVLIN 1.2 converts a 'record'ed capture of Q7R display output\r\n", "ravlin.1"),
    ("quidor", "stdout",
     b"\r\n  Q-7R release 4 [RV58] help text programmer by Zelkirr - Version 1.2\r\n",
     "quidor.1"),
    ("tesmark", "stderr", b"Error - Usage is :\r\ntesmark filename [ header... ]\r\n",
     "tesmark.1"),
]

USAGE_STATUS = 1

# The shared libraries a release program may load: libc and the loader.
LIBC_ONLY = re.compile(rb"^(libc\.so\.\d+|ld-linux[-\w.]*\.so\.\d+)$")


def run_problems(path, program, stream, first_line):
    """What is wrong with a run of the installed `program` at `path`."""
    if not os.access(path, os.X_OK):
        return [f"{program}: not installed as {path}"]
    run = subprocess.run([path], capture_output=True, stdin=subprocess.DEVNULL)
    usage = run.stdout if stream == "stdout" else run.stderr
    problems = []
    if run.returncode != USAGE_STATUS:
        problems.append(f"{program}: status {run.returncode}, expected {USAGE_STATUS}")
    if not usage.startswith(first_line):
        problems.append(f"{program}: usage on {stream} begins {usage[:80]!r}, "
                        f"expected {first_line!r}")
    version = subprocess.run([path, "--version"], capture_output=True, stdin=subprocess.DEVNULL)
    if version.returncode != 0 or not version.stdout.startswith(f"{program} (nodetools) ".encode()):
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


def page_problems(page_text, page, path):
    """What is wrong with the installed manual page `page` read as `page_text`."""
    title = b".Dt " + page.split(".")[0].upper().encode()
    return [] if title in page_text else [f"{path}: not the manual page {page}"]


def report(problems, summary):
    """Prints each problem, or the summary when there is none: the exit
    status of the check."""
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print(summary)
    return 1 if problems else 0
