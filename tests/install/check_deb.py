#!/usr/bin/env python3
"""Checks a built Debian package of the tools without installing it.

    check_deb.py PACKAGE.deb --version VERSION-REVISION --tools BUILD/tools.json

The record of the tools (tools.json) is the one the package's build wrote.
With dpkg-deb -I and -c: the control fields (a Depends that names libc and
no library that is linked in), and the contents, file by file: the program
of every tool of the record, their compressed manual pages, and in
/usr/share/doc/nodetools the machine-readable copyright file, the Debian
changelog, the record's documents (compressed past 4 KiB, as debhelper
does) and every tool's examples, and the package's lintian overrides,
nothing missing and nothing more. Then,
unpacked into a directory of its own (dpkg-deb -x), each program must run
and be as shipped (see installed.py), each page must be its program's, the
sessions of the pages and of the README must print what they show, run on
the examples as unpacked (see sessions.py), the copyright file must hold the
licence of the source tree, and the changelog's latest entry must be the
package's version.
"""

import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile

import installed
import sessions

DOC = "usr/share/doc/nodetools/"
# Linked into the programs, so never a dependency.
LINKED_IN = ["libstdc++6", "libgcc-s1"]
# What debian/nodetools.lintian-overrides becomes.
LINTIAN_OVERRIDES = "usr/share/lintian/overrides/nodetools"
# The page that holds the tools for a web browser.
WEB_PAGE = "usr/share/nodetools/nodetools.html"
# debhelper compresses every document larger than this, the examples aside.
LARGEST_PLAIN_DOC = 4096


def contents(record):
    """The files the package must hold."""
    docs = []
    for doc in record["docs"]:
        name = os.path.basename(doc)
        docs.append(name + ".gz" if os.path.getsize(doc) > LARGEST_PLAIN_DOC else name)
    examples = {"examples/" + os.path.basename(example)
                for tool in record["tools"] for example in tool["examples"]}
    return sorted(
        [f"usr/bin/{os.path.basename(tool['program'])}" for tool in record["tools"]]
        + [f"usr/share/man/man1/{installed.page_name(tool)}.gz" for tool in record["tools"]]
        + [DOC + name for name in ["changelog.Debian.gz", "copyright", *docs, *examples]]
        + [LINTIAN_OVERRIDES, WEB_PAGE])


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


def content_problems(package, expected):
    listing = dpkg_deb("-c", package).decode()
    files = sorted(line.split()[-1].removeprefix("./") for line in listing.splitlines()
                   if line.startswith("-"))
    return ([f"missing: /{path}" for path in expected if path not in files]
            + [f"not expected: /{path}" for path in files if path not in expected])


def licence_text(licence):
    """The licence's terms, as the copyright file gives them: each line
    indented by a blank and an empty line written as " ."."""
    terms = licence[licence.index(b"Permission is hereby granted"):].strip()
    return b"\n".join(b" " + line if line else b" ." for line in terms.split(b"\n"))


def read_doc(path):
    """An installed document, which debhelper may have compressed."""
    if os.path.exists(path + ".gz"):
        with gzip.open(path + ".gz") as f:
            return f.read()
    with open(path, "rb") as f:
        return f.read()


def unpacked_problems(package, record, version, readelf):
    problems = []
    pages = []
    with tempfile.TemporaryDirectory(prefix="nodetools-deb-") as root:
        dpkg_deb("-x", package, root)
        for tool in record["tools"]:
            path = os.path.join(root, "usr/bin", os.path.basename(tool["program"]))
            problems += installed.run_problems(path, tool, record["version"])
            problems += installed.elf_problems(readelf, path, libc_only=True)
            page_path = os.path.join(root, "usr/share/man/man1", installed.page_name(tool) + ".gz")
            with gzip.open(page_path) as f:
                page = f.read()
            problems += installed.page_problems(page, tool, page_path)
            pages.append((installed.page_name(tool), page.decode("utf-8")))
        with open(os.path.join(root, WEB_PAGE), "rb") as f, open(record["web_page"], "rb") as g:
            if f.read() != g.read():
                problems.append(f"{WEB_PAGE}: not the page the build made, {record['web_page']}")
        readme = read_doc(os.path.join(root, DOC, "README")).decode("utf-8")
        problems += sessions.installed_problems(record, os.path.join(root, "usr/bin"),
                                                os.path.join(root, DOC, "examples"), pages,
                                                readme)
        with open(os.path.join(root, DOC, "copyright"), "rb") as f:
            copyright_file = f.read()
        with open(os.path.join(record["source_dir"], "LICENSE"), "rb") as f:
            licence = f.read()
        if not copyright_file.startswith(b"Format: "):
            problems.append("copyright: not in the machine-readable format")
        if licence_text(licence) not in copyright_file:
            problems.append("copyright: does not hold the terms of LICENSE")
        with gzip.open(os.path.join(root, DOC, "changelog.Debian.gz")) as f:
            latest = f.readline().decode()
        if not latest.startswith(f"nodetools ({version}) "):
            problems.append(f"changelog: latest entry {latest.strip()!r}, not {version}")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--version", required=True, help="the package's version")
    parser.add_argument("--tools", required=True, help="the package build's tools.json")
    parser.add_argument("--readelf", default="readelf")
    args = parser.parse_args()
    record = installed.load_record(args.tools)
    expected = contents(record)

    problems = field_problems(args.package, args.version)
    problems += content_problems(args.package, expected)
    if not problems:
        problems = unpacked_problems(args.package, record, args.version, args.readelf)
    return installed.report(
        problems, f"{args.package}: fields, {len(expected)} files, unpacked programs and the sessions "
        "of the pages and README as expected")


if __name__ == "__main__":
    sys.exit(main())
