#!/usr/bin/env python3
"""Runs the sessions of the README of the source tree against the programs
of a build.

    readme_test.py --tools DIR/tools.json --readme README.md

The README's sessions (see sessions.py) run in a directory of their own
that holds a copy of every tool's examples, as the README asks its reader
to make, with the build's programs first on PATH under their own names.
Each must print what the README shows.
"""

import argparse
import os
import sys
import tempfile

import installed
import sessions


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tools", required=True, help="the build's tools.json")
    parser.add_argument("--readme", required=True)
    args = parser.parse_args()
    record = installed.load_record(args.tools)
    examples = sorted({example for tool in record["tools"] for example in tool["examples"]})
    with open(args.readme, encoding="utf-8") as f:
        readme = f.read()
    with tempfile.TemporaryDirectory(prefix="nodetools-readme-") as bindir:
        for tool in record["tools"]:
            os.symlink(tool["program"], os.path.join(bindir, os.path.basename(tool["program"])))
        found = sessions.readme_sessions(readme, args.readme)
        failures = sessions.session_problems(found, args.readme, bindir, files=tuple(examples))
    return installed.report(failures, f"the {len(found)} sessions of {args.readme} as shown")


if __name__ == "__main__":
    sys.exit(main())
