#!/usr/bin/env python3
"""Runs the sessions of the README of the source tree against the programs
of a build, as the README's reader runs them.

    readme_test.py --tools BUILD/tools.json --readme README.md

The README's sessions (see sessions.py) begin at the top of the source
tree, after the build that examples/run makes (the preset `programs`): the
first puts that build's programs on PATH and copies the examples into a
directory in the home directory, which is one of the test's own. Run
against another build, the sessions name its directory in place of that
build's. Each must print what the README shows.
"""

import argparse
import json
import os
import sys

import installed
import sessions

# The build that examples/run makes, which the README names.
README_PRESET = "programs"


def preset_directory(source: str, preset: str) -> str:
    """The build directory of the configure preset `preset`, relative to the
    source tree."""
    with open(os.path.join(source, "CMakePresets.json"), encoding="utf-8") as f:
        presets = json.load(f)["configurePresets"]
    binary_dir = next(p["binaryDir"] for p in presets if p["name"] == preset)
    return binary_dir.replace("${sourceDir}/", "")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tools", required=True, help="the build's tools.json")
    parser.add_argument("--readme", required=True)
    args = parser.parse_args()
    record = installed.load_record(args.tools)
    source = record["source_dir"]
    build = os.path.relpath(os.path.dirname(os.path.abspath(args.tools)), source)
    with open(args.readme, encoding="utf-8") as f:
        readme = f.read()
    found = sessions.readme_sessions(readme, args.readme)
    failures = sessions.session_problems(found, args.readme, actual_dir=build + "/",
                                         named_dir=preset_directory(source, README_PRESET) + "/",
                                         start_in=source)
    return installed.report(failures, f"the {len(found)} sessions of {args.readme} as shown")


if __name__ == "__main__":
    sys.exit(main())
