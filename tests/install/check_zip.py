#!/usr/bin/env python3
"""Checks the Windows package, the ZIP a Windows user unpacks.

    check_zip.py PACKAGE.zip --tools BUILD/tools.json --page nodetools.html

The ZIP holds, at its top and in no folder of its own (Windows' "Extract
All" unpacks it into a folder named like it), the program of every tool of
the record (tools.json), the page that holds the tools for a browser (the
one given, byte for byte), the README written for Windows users, the
batch file that opens a console in that folder, the licence, every tool's
examples, and each manual page as plain text; nothing is missing and
nothing more. Every text file and the batch file have CR LF line ends
only. The README (its release and the image sum of the stand-in image part
2 among the examples filled in), the batch file, the licence and the text
examples are their files in the source tree, line ends aside; a binary example (the stand-in image part 2)
is the build's file byte for byte; each page is its program's, of this
release, without the overstrikes of a terminal page. Neither the README nor
a page says what holds for Linux alone (linux_only.py). The README, the
pages, the licence and the batch file are plain ASCII, so that `type` shows
them right whatever the console's code page (437 and 65001 alike), and
Command Prompt reads the batch file as it is written.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import zipfile

import installed
import linux_only

# The stand-in image part 2 among quidor's examples, whose image sum the
# README names.
STANDIN = "examples/standin2.q7r"


def image_sum_text(source, image):
    """The image sum of `image` as quidor prints it, by the model of the
    source tree (scripts/image_sum.py)."""
    with tempfile.NamedTemporaryFile(suffix=".q7r") as f:
        f.write(image)
        f.flush()
        told = subprocess.run([sys.executable, os.path.join(source, "scripts", "image_sum.py"),
                               f.name], check=True, capture_output=True, text=True)
    return told.stdout.strip()

PAGE = "nodetools.html"
CONSOLE_HERE = "Open a console here.cmd"


def crlf(data: bytes) -> bytes:
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def text_problems(name, data):
    if re.search(rb"(?<!\r)\n", data):
        return [f"{name}: a line ends in LF alone"]
    return []


def ascii_problems(name, data):
    """A byte of `data` outside ASCII, which a console shows as a character
    of its code page."""
    at = next((i for i, byte in enumerate(data) if byte > 0x7F), None)
    if at is None:
        return []
    line = data.count(b"\n", 0, at) + 1
    return [f"{name}:{line}: not plain ASCII (byte 0x{data[at]:02X}), which a console "
            "shows as its code page has it"]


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
    # the file, and the text, with the release and the image sum filled in
    # where the file is a template. A binary example goes in as it is.
    from_source = {}
    binary = {}
    for tool in record["tools"]:
        for example in tool["examples"]:
            name = "examples/" + os.path.basename(example)
            with open(example, "rb") as f:
                if name.endswith(".txt"):
                    from_source[name] = (example, f.read())
                else:
                    binary[name] = (example, f.read())
    if STANDIN not in binary:
        return installed.report([f"no {STANDIN} among the examples of the record"], "")
    with open(os.path.join(source, "packaging", "windows", "README.txt.in"), "rb") as f:
        readme = (f.read().replace(b"@PROJECT_VERSION@", version.encode())
                  .replace(b"@quidor_image_sum_hex@",
                           image_sum_text(source, binary[STANDIN][1]).encode()))
    with open(os.path.join(source, "LICENSE"), "rb") as f:
        from_source["README.txt"] = ("packaging/windows/README.txt.in", readme)
        from_source["LICENSE.txt"] = ("LICENSE", f.read())
    console_here = os.path.join("packaging", "windows", CONSOLE_HERE)
    with open(os.path.join(source, console_here), "rb") as f:
        from_source[CONSOLE_HERE] = (console_here, f.read())
    pages = {tool["name"] + ".txt": tool["name"] for tool in record["tools"]}
    programs = [os.path.basename(tool["program"]) for tool in record["tools"]]

    expected = sorted(programs + list(pages) + list(from_source) + list(binary) + [PAGE])
    problems = []
    with zipfile.ZipFile(args.package) as package:
        files = sorted(info.filename for info in package.infolist() if not info.is_dir())
        problems += [f"missing: {name}" for name in expected if name not in files]
        problems += [f"not expected: {name}" for name in files if name not in expected]

        if PAGE in files:
            with open(args.page, "rb") as f:
                if package.read(PAGE) != f.read():
                    problems.append(f"{PAGE}: not {args.page}")
        for name in files:
            if name in binary:
                origin, content = binary[name]
                if package.read(name) != content:
                    problems.append(f"{name}: not {origin} byte for byte")
            if not name.endswith((".txt", ".cmd")):
                continue
            data = package.read(name)
            problems += text_problems(name, data)
            if name in ["README.txt", *pages]:
                problems += linux_only.problems(name, data.decode("latin-1"))
            if name in ["README.txt", "LICENSE.txt", CONSOLE_HERE, *pages]:
                problems += ascii_problems(name, data)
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
