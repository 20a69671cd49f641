#!/usr/bin/env python3
"""Checks the Windows package, the ZIP a Windows user unpacks.

    check_zip.py PACKAGE.zip --tools BUILD/tools.json --page nodetools.html

The ZIP holds one directory, named as the ZIP, with the program of every
tool of the record (tools.json), the page that holds the tools for a browser
(the one given, byte for byte), the README written for Windows users, the
licence, every tool's examples, and each manual page as plain text;
nothing is missing and nothing more. Every text file has CR LF line ends
only. The README (its release filled in), the licence and the examples are
their files in the source tree, line ends aside; each page is its
program's, of this release, without the overstrikes of a terminal page.
"""

import argparse
import os
import re
import sys
import zipfile

import installed

PAGE = "nodetools.html"


def crlf(data: bytes) -> bytes:
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def text_problems(name, data):
    if re.search(rb"(?<!\r)\n", data):
        return [f"{name}: a line ends in LF alone"]
    return []


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("package")
    parser.add_argument("--tools", required=True, help="the Windows build's tools.json")
    parser.add_argument("--page", required=True, help="the page the package must hold")
    args = parser.parse_args()
    record = installed.load_record(args.tools)
    version = record["version"]
    source = record["source_dir"]

    # Each text made from a file of the source tree: its name in the package,
    # the file, and the release filled in where the file is a template.
    with open(os.path.join(source, "packaging", "windows", "README.txt.in"), "rb") as f:
        readme = f.read().replace(b"@PROJECT_VERSION@", version.encode())
    with open(os.path.join(source, "LICENSE"), "rb") as f:
        from_source = {"README.txt": ("packaging/windows/README.txt.in", readme),
                       "LICENSE.txt": ("LICENSE", f.read())}
    for tool in record["tools"]:
        for example in tool["examples"]:
            with open(example, "rb") as f:
                from_source["examples/" + os.path.basename(example)] = (example, f.read())
    pages = {tool["name"] + ".txt": tool["name"] for tool in record["tools"]}
    programs = [os.path.basename(tool["program"]) for tool in record["tools"]]

    top = os.path.basename(args.package).removesuffix(".zip") + "/"
    expected = sorted(programs + list(pages) + list(from_source) + [PAGE])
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
            if name in from_source:
                origin, text = from_source[name]
                if data != crlf(text):
                    problems.append(f"{name}: not {origin} with CR LF line ends")
            elif name in pages:
                program = pages[name]
                if not data.startswith(program.upper().encode() + b"(1)"):
                    problems.append(f"{name}: not the manual page of {program}")
                if f"nodetools {version}".encode() not in data:
                    problems.append(f"{name}: does not name nodetools {version}")
                if b"\b" in data:
                    problems.append(f"{name}: holds overstrikes")

    return installed.report(problems, f"{args.package}: {len(expected)} files as expected")


if __name__ == "__main__":
    sys.exit(main())
