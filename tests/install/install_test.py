#!/usr/bin/env python3
"""Installs a build tree into a fresh prefix and runs what was installed.

    install_test.py --cmake CMAKE --build DIR --config CONFIG
                    --bindir bin --mandir share/man

`cmake --install` must put each program in BINDIR and each manual page in
MANDIR/man1, and each installed program must run: started without
arguments, it prints its usage text and ends with status 1; with --version
it names itself and the package. A program that
was installed but cannot run (a missing library, a file that is not the
program) fails here, where a look at the file names would not.
"""

import argparse
import os
import subprocess
import sys
import tempfile

# Each program, where its usage text goes, the first line of that text as it
# is written (every line end CR LF, on every host), and the page installed
# beside it.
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


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--config", default="")
    parser.add_argument("--bindir", required=True)
    parser.add_argument("--mandir", required=True)
    args = parser.parse_args()

    failures = []
    with tempfile.TemporaryDirectory(prefix="nodetools-install-") as prefix:
        env = dict(os.environ)
        # A DESTDIR from the caller would put the files somewhere else.
        env.pop("DESTDIR", None)
        command = [args.cmake, "--install", args.build, "--prefix", prefix]
        if args.config:
            command += ["--config", args.config]
        done = subprocess.run(command, env=env, capture_output=True)
        if done.returncode != 0:
            sys.stdout.buffer.write(done.stdout + done.stderr)
            print(f"FAIL: {' '.join(command)} ended with status {done.returncode}")
            return 1

        for program, stream, first_line, page in PROGRAMS:
            path = os.path.join(prefix, args.bindir, program)
            if not os.access(path, os.X_OK):
                failures.append(f"{program}: not installed as {path}")
                continue
            run = subprocess.run([path], capture_output=True, stdin=subprocess.DEVNULL)
            usage = run.stdout if stream == "stdout" else run.stderr
            if run.returncode != USAGE_STATUS:
                failures.append(f"{program}: status {run.returncode}, "
                                f"expected {USAGE_STATUS}")
            if not usage.startswith(first_line):
                failures.append(f"{program}: usage on {stream} begins {usage[:80]!r}, "
                                f"expected {first_line!r}")
            version = subprocess.run([path, "--version"], capture_output=True,
                                     stdin=subprocess.DEVNULL)
            named = f"{program} (nodetools) ".encode()
            if version.returncode != 0 or not version.stdout.startswith(named):
                failures.append(f"{program} --version: status {version.returncode}, "
                                f"output {version.stdout[:80]!r}")

            page_path = os.path.join(prefix, args.mandir, "man1", page)
            if not os.path.isfile(page_path):
                failures.append(f"{page}: not installed as {page_path}")
            elif b".Dt " + page.split(".")[0].upper().encode() not in open(page_path,
                                                                          "rb").read():
                failures.append(f"{page_path}: not the manual page of {program}")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"installed and ran {len(PROGRAMS)} programs; {len(PROGRAMS)} pages in place")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
