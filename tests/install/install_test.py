#!/usr/bin/env python3
"""Installs a build tree into a fresh prefix and runs what was installed.

    install_test.py --cmake CMAKE --build DIR --config CONFIG --tools DIR/tools.json
                    --bindir bin --mandir share/man --docdir share/doc/nodetools
                    [--readelf READELF [--libc-only]]

`cmake --install --strip`, as the README has it, must put the program of each
tool of the record (tools.json) in BINDIR, its manual page in MANDIR/man1,
and the record's documents (the README, the licence) and every tool's
examples in DOCDIR; each installed program must run and be as shipped (see
installed.py), and the sessions of the installed pages and README must print
what they show, run on the installed examples (see sessions.py). The ELF
checks need --readelf.
"""

import argparse
import os
import subprocess
import sys
import tempfile

import installed
import sessions


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--config", default="")
    parser.add_argument("--tools", required=True, help="the build's tools.json")
    parser.add_argument("--bindir", required=True)
    parser.add_argument("--mandir", required=True)
    parser.add_argument("--docdir", required=True)
    parser.add_argument("--readelf")
    parser.add_argument("--libc-only", action="store_true",
                        help="the programs may load no library but libc")
    args = parser.parse_args()
    record = installed.load_record(args.tools)
    tools = record["tools"]
    docs = [os.path.basename(doc) for doc in record["docs"]]
    docs += sorted({"examples/" + os.path.basename(example)
                    for tool in tools for example in tool["examples"]})

    failures = []
    pages = []
    with tempfile.TemporaryDirectory(prefix="nodetools-install-") as prefix:
        env = dict(os.environ)
        # A DESTDIR from the caller would put the files somewhere else.
        env.pop("DESTDIR", None)
        command = [args.cmake, "--install", args.build, "--prefix", prefix, "--strip"]
        if args.config:
            command += ["--config", args.config]
        done = subprocess.run(command, env=env, capture_output=True)
        if done.returncode != 0:
            sys.stdout.buffer.write(done.stdout + done.stderr)
            print(f"FAIL: {' '.join(command)} ended with status {done.returncode}")
            return 1

        for tool in tools:
            path = os.path.join(prefix, args.bindir, os.path.basename(tool["program"]))
            problems = installed.run_problems(path, tool, record["version"])
            if not problems and args.readelf:
                problems = installed.elf_problems(args.readelf, path, args.libc_only)
            failures += problems

            page = installed.page_name(tool)
            page_path = os.path.join(prefix, args.mandir, "man1", page)
            if not os.path.isfile(page_path):
                failures.append(f"{page}: not installed as {page_path}")
            else:
                with open(page_path, "rb") as f:
                    text = f.read()
                failures += installed.page_problems(text, tool, page_path)
                pages.append((page, text.decode("utf-8")))
        for doc in docs:
            if not os.path.isfile(os.path.join(prefix, args.docdir, doc)):
                failures.append(f"{doc}: not installed in {args.docdir}")
        if not failures:
            with open(os.path.join(prefix, args.docdir, "README"), encoding="utf-8") as f:
                readme = f.read()
            failures += sessions.installed_problems(
                record, os.path.join(prefix, args.bindir),
                os.path.join(prefix, args.docdir, "examples"), pages, readme)

    return installed.report(failures, f"installed and ran {len(tools)} programs; "
                            f"{len(tools)} pages and {len(docs)} documents in place; "
                            f"the sessions of the pages and the README as shown")


if __name__ == "__main__":
    sys.exit(main())
