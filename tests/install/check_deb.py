#!/usr/bin/env python3
"""Checks a built Debian package of the tools without installing it.

    check_deb.py PACKAGE.deb --version 1.2

With dpkg-deb -I and -c: the control fields (a Depends that names libc and
no library that is linked in), and the contents, file by file: the programs,
their compressed manual pages, and in /usr/share/doc/nodetools the
machine-readable copyright file, the changelog, the README and the
examples, nothing missing and nothing more. Then, unpacked into a directory
of its own (dpkg-deb -x), each program must run and be as shipped (see
installed.py), each page must be its program's, and the changelog's latest
entry must be the package's version.
"""

import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile

import installed

DOC = "usr/share/doc/nodetools/"
CONTENTS = sorted(
    [f"usr/bin/{program}" for program, *_ in installed.PROGRAMS]
    + [f"usr/share/man/man1/{page}.gz" for *_, page in installed.PROGRAMS]
    + [DOC + name for name in ["README.md.gz", "changelog.gz", "copyright",
                               "examples/capture.txt", "examples/helptext.txt",
                               "examples/params.txt"]])
# Linked into the programs, so never a dependency.
LINKED_IN = ["libstdc++6", "libgcc-s1"]


def dpkg_deb(*args):
    return subprocess.run(["dpkg-deb", *args], capture_output=True, check=True).stdout


def control_fields(package):
    """The fields of the package's control file, each on one line."""
    fields = {}
    for line in dpkg_deb("-I", package, "control").decode().splitlines():
        if line[:1].isspace() and fields:
            fields[name] += "\n" + line.strip()
        elif ":" in line:
            name, value = line.split(":", 1)
            fields[name] = value.strip()
    return fields


def field_problems(package, version):
    fields = control_fields(package)
    problems = []
    for name, expected in [("Package", "nodetools"), ("Version", version)]:
        if fields.get(name) != expected:
            problems.append(f"{name}: {fields.get(name)!r}, expected {expected!r}")
    depends = fields.get("Depends", "")
    names = [re.split(r"[\s(]", alternative.strip())[0] for alternative in
             re.split(r"[,|]", depends) if alternative.strip()]
    if "libc6" not in names:
        problems.append(f"Depends: {depends!r} does not name libc6")
    problems += [f"Depends: names {name}, which is linked in" for name in LINKED_IN
                 if name in names]
    return problems


def content_problems(package):
    listing = dpkg_deb("-c", package).decode()
    files = sorted(line.split()[-1].removeprefix("./") for line in listing.splitlines()
                   if line.startswith("-"))
    return ([f"missing: /{path}" for path in CONTENTS if path not in files]
            + [f"not expected: /{path}" for path in files if path not in CONTENTS])


def unpacked_problems(package, version, readelf):
    problems = []
    with tempfile.TemporaryDirectory(prefix="nodetools-deb-") as root:
        dpkg_deb("-x", package, root)
        for program, stream, first_line, page in installed.PROGRAMS:
            path = os.path.join(root, "usr/bin", program)
            problems += installed.run_problems(path, program, stream, first_line)
            problems += installed.elf_problems(readelf, path, libc_only=True)
            page_path = os.path.join(root, "usr/share/man/man1", page + ".gz")
            with gzip.open(page_path) as f:
                problems += installed.page_problems(f.read(), page, page_path)
        with open(os.path.join(root, DOC, "copyright"), "rb") as f:
            if not f.readline().startswith(b"Format: "):
                problems.append("copyright: not in the machine-readable format")
        with gzip.open(os.path.join(root, DOC, "changelog.gz")) as f:
            latest = f.readline().decode()
        if not latest.startswith(f"nodetools ({version}) "):
            problems.append(f"changelog: latest entry {latest.strip()!r}, not {version}")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--version", required=True)
    parser.add_argument("--readelf", default="readelf")
    args = parser.parse_args()

    problems = field_problems(args.package, args.version) + content_problems(args.package)
    if not problems:
        problems = unpacked_problems(args.package, args.version, args.readelf)
    return installed.report(
        problems, f"{args.package}: fields, {len(CONTENTS)} files and unpacked programs as expected")


if __name__ == "__main__":
    sys.exit(main())
