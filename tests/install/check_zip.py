#!/usr/bin/env python3
"""Checks the Windows package, the ZIP a Windows user unpacks.

    check_zip.py PACKAGE.zip --source DIR --page nodetools.html

The ZIP holds one directory, named as the ZIP, with the three programs,
the page that holds them for a browser (the one given, byte for byte), the
README written for Windows users, the licence, the examples the README
uses, and each manual page as plain text; nothing is missing and nothing
more. Every text file has CR LF line ends only. The README, the licence
and the examples are their files in the source tree DIR, line ends aside;
each page is its program's, of this release, without the overstrikes of
a terminal page.
"""

import argparse
import os
import re
import sys
import zipfile

import installed

PROGRAMS = ["ravlin", "quidor", "tesmark"]
PAGE = "nodetools.html"
# Each file from the source tree, by its name in the package.
FROM_SOURCE = {
    "README.txt": "packaging/windows/README.txt",
    "LICENSE.txt": "LICENSE",
    "examples/capture.txt": "examples/capture.txt",
    "examples/helptext.txt": "examples/helptext.txt",
    "examples/params.txt": "examples/params.txt",
}


def crlf(data: bytes) -> bytes:
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def text_problems(name, data):
    if re.search(rb"(?<!\r)\n", data):
        return [f"{name}: a line ends in LF alone"]
    return []


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--source", required=True)
    parser.add_argument("--page", required=True, help="the page the package must hold")
    args = parser.parse_args()

    top = os.path.basename(args.package).removesuffix(".zip") + "/"
    version = re.search(r"-(\d[\d.]*)-", top).group(1)
    expected = sorted([f"{program}.exe" for program in PROGRAMS]
                      + [f"{program}.txt" for program in PROGRAMS] + list(FROM_SOURCE) + [PAGE])
    problems = []
    with zipfile.ZipFile(args.package) as package:
        names = [info.filename for info in package.infolist() if not info.is_dir()]
        outside = [name for name in names if not name.startswith(top)]
        problems += [f"outside {top}: {name}" for name in outside]
        files = sorted(name.removeprefix(top) for name in names if name not in outside)
        problems += [f"missing: {name}" for name in expected if name not in files]
        problems += [f"not expected: {name}" for name in files if name not in expected]

        if PAGE in files:
            with open(args.page, "rb") as f:
                if package.read(top + PAGE) != f.read():
                    problems.append(f"{PAGE}: not {args.page}")
        for name in files:
            if not name.endswith(".txt"):
                continue
            data = package.read(top + name)
            problems += text_problems(name, data)
            if name in FROM_SOURCE:
                with open(os.path.join(args.source, FROM_SOURCE[name]), "rb") as f:
                    if data != crlf(f.read()):
                        problems.append(f"{name}: not {FROM_SOURCE[name]} with CR LF line ends")
            else:
                program = name.removesuffix(".txt")
                if not data.startswith(program.upper().encode() + b"(1)"):
                    problems.append(f"{name}: not the manual page of {program}")
                if f"nodetools {version}".encode() not in data:
                    problems.append(f"{name}: does not name nodetools {version}")
                if b"\b" in data:
                    problems.append(f"{name}: holds overstrikes")

    return installed.report(problems, f"{args.package}: {len(expected)} files as expected")


if __name__ == "__main__":
    sys.exit(main())
