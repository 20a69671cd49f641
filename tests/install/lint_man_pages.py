#!/usr/bin/env python3
"""Lints the manual pages with mandoc, and with groff where it is installed,
and checks the header each of them gives a page.

    lint_man_pages.py [--os "NAME VERSION"] [--windows] PAGE...

With --os, each page must name that system and version as the default of
its .Os line, so that the footer of every page says which release it
describes. With
--windows the pages are those of the Windows package, and their text as
mandoc renders it may say nothing that holds for Linux alone
(linux_only.py).

Every message of `mandoc -T lint -W style` counts, style hints included, and
so does every message of `mandoc -T lint` on the page alone but that of a
page it names and cannot find, and every warning of `groff -ww -z -mandoc`. The pages refer to each
other, so they are linted together from a manual tree of their own, where
mandoc can find each page that another names. Without mandoc the test is
skipped (status 77).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

import linux_only

SKIPPED = 77


def os_failures(pages, os_line):
    """The footer names the release: groff's default of .Os is set to it,
    and .Os itself has no argument, of which mandoc would warn."""
    failures = 0
    for page in pages:
        with open(page, "rb") as f:
            lines = f.read().splitlines()
        found = [line for line in lines if line.startswith(b".Os")
                 or line.startswith(b".ds doc-default-operating-system")]
        expected = [b".ds doc-default-operating-system " + os_line.encode(), b".Os"]
        if found != expected:
            failures += 1
            print(f"FAIL: {page}: {found}, expected {expected}")
    return failures


def header_failures(page, renderers):
    """A section 1 page is headed "General Commands Manual" by each renderer
    (groff's mdoc would say "BSD General Commands Manual" unless told)."""
    failures = 0
    for render in renderers:
        done = subprocess.run(render + [page], capture_output=True, check=True)
        header = done.stdout.split(b"\n", 1)[0]
        if b"General Commands Manual" not in header or b"BSD" in header:
            failures += 1
            print(f"FAIL: {render[0]} heads {page} {header.strip()!r}")
    return failures


def windows_failures(mandoc, page):
    """The passages of the page's text that hold for Linux alone."""
    rendered = subprocess.run([mandoc, "-T", "ascii", page], capture_output=True,
                              check=True).stdout.decode("latin-1")
    found = linux_only.problems(page, re.sub(r".\x08", "", rendered))
    for problem in found:
        print("FAIL:", problem)
    return len(found)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--os", dest="os_line", help="the .Os line's argument")
    parser.add_argument("--windows", action="store_true",
                        help="the pages of the Windows package")
    parser.add_argument("pages", nargs="+")
    args = parser.parse_args()
    pages = args.pages
    if args.os_line and os_failures(pages, args.os_line):
        return 1
    mandoc = shutil.which("mandoc")
    if mandoc is None:
        print("mandoc is not installed: the manual pages are not linted")
        return SKIPPED
    groff = shutil.which("groff")

    failures = 0
    with tempfile.TemporaryDirectory(prefix="nodetools-man-") as tree:
        os.mkdir(os.path.join(tree, "man1"))
        for page in pages:
            shutil.copy(page, os.path.join(tree, "man1"))
        # Without an index of the tree mandoc still finds the pages, but says
        # the index is out of date.
        makewhatis = shutil.which("makewhatis") or shutil.which(
            "makewhatis", path="/usr/sbin:/usr/local/sbin")
        if makewhatis is not None:
            subprocess.run([makewhatis, tree], check=True)
        for page in pages:
            # In a manual tree, as installed, where each page that another
            # names is found; and as a reader lints the page at hand, where
            # only a page named and not found may be said.
            checks = [[mandoc, "-T", "lint", "-W", "style", "-M", tree, page],
                      [mandoc, "-T", "lint", page]]
            if groff is not None:
                checks.append([groff, "-ww", "-z", "-mandoc", page])
            renderers = [[mandoc, "-T", "ascii"]]
            if groff is not None:
                renderers.append([groff, "-mandoc", "-T", "ascii", "-P", "-c"])
            failures += header_failures(page, renderers)
            if args.windows:
                failures += windows_failures(mandoc, page)
            for command in checks:
                done = subprocess.run(command, capture_output=True)
                said = done.stdout + done.stderr
                if makewhatis is None:
                    said = b"".join(line for line in said.splitlines(keepends=True)
                                    if b"outdated mandoc.db" not in line)
                if "-M" not in command:
                    said = b"".join(line for line in said.splitlines(keepends=True)
                                    if b"referenced manual not found" not in line)
                if ("-M" in command and done.returncode != 0) or said:
                    failures += 1
                    sys.stdout.buffer.write(said)
                    print(f"FAIL: {' '.join(command[:1] + command[-1:])} "
                          f"(status {done.returncode})")
    if groff is None:
        print("groff is not installed: only mandoc linted the pages")
    print(f"{len(pages)} pages, {failures} failing checks")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
