#!/usr/bin/env python3
"""Runs a table of end-to-end cases against one built program.

Each case runs the program in a fresh directory of its own, with the input
files it names, and compares as bytes what the program wrote: standard
output, standard error, every output file, and its exit status. Every input
file that is not an output must come out of the run unchanged.

    harness.py --program PATH --table TABLE.py [--set KEY=VALUE ...] [-k TEXT]
               [--host windows --wrapper 'wine']

A table is a Python file with a function cases(settings) that returns a list
of Case objects; settings holds the --set values. The helpers below Case are
the ones tables share: input bytes, setups that make special files, and the
reasons a case cannot run on a host.

With --host windows the program is a Windows build, started through the
--wrapper command (such as wine); the cases marked linux_only are skipped.
"""

import argparse
import dataclasses
import importlib
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile
from typing import Callable, Optional, Union


def dos(text: str) -> bytes:
    """The bytes of `text` as a text stream writes them: every LF as CR LF."""
    return text.encode("latin-1").replace(b"\n", b"\r\n")


# An expected output file: its bytes, None when it must not exist, or a
# function that returns a complaint (or None) for the bytes found.
Expected = Union[bytes, None, Callable[[bytes], Optional[str]]]


@dataclasses.dataclass
class FromRun:
    """An environment value that is what the program writes on standard
    output when run with `args` in the case's directory, before the case's
    own run: for a setting the program itself tells."""
    args: list


@dataclasses.dataclass
class Inject:
    """One I/O fault: the `when`-th `call` (read, write or close) that the
    program makes on the case's file `file` fails with EIO, by strace."""
    file: str
    call: str
    when: int
    log = None

    def action(self) -> str:
        return f"inject={self.call}:error=EIO:when={self.when}"


@dataclasses.dataclass
class Trace:
    """The `calls` that the program makes on the case's file `file`, written
    by strace to the case's file `log` and left as they are."""
    file: str
    calls: tuple
    log: str

    def action(self) -> str:
        return "trace=" + ",".join(self.calls)


def strace_prefix(path: str, action: str, log: str = os.devnull) -> list:
    """The command that runs a program under strace, `action` (such as
    inject=read:error=EIO:when=2) applying to the calls on the file `path`,
    the trace going to `log`."""
    if shutil.which("strace") is None:
        raise RuntimeError("strace is missing: apt-get install strace")
    # The path is made absolute, so that a file the program only creates is
    # matched too; -qqq keeps strace's own words off the program's stderr.
    return ["strace", "-qqq", "-o", log, "-P", os.path.realpath(path), "-e", action]


def traced_environment(env: dict) -> dict:
    """LeakSanitizer cannot run under a tracer; the other checks can."""
    env = dict(env)
    options = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (options + ":" if options else "") + "detect_leaks=0"
    return env


@dataclasses.dataclass
class Case:
    name: str
    args: list
    files: dict = dataclasses.field(default_factory=dict)
    stdout: Expected = b""
    stderr: Expected = b""
    # The exit status, or a tuple of the statuses that are all acceptable
    # (for inputs whose outcome is not the point of the case).
    status: Union[int, tuple] = 0
    outputs: dict = dataclasses.field(default_factory=dict)
    # Directories to make before the run.
    dirs: list = dataclasses.field(default_factory=list)
    # Further preparation, called with the case directory.
    setup: Optional[Callable[[str], None]] = None
    # Returns a reason to skip the case on this host, or None.
    skip: Optional[Callable[[], Optional[str]]] = None
    # Standard output goes to this path (such as /dev/full) instead of being
    # captured; `stdout` is then not compared.
    stdout_to: Optional[str] = None
    # Why the case can only run against a Linux build (a Linux device by
    # name, a Unix file mode): a reason, or None for a case that runs on
    # every host.
    linux_only: Optional[str] = None
    # Environment settings for the run: a value, a FromRun, or None for a
    # variable that must not be set at all.
    env: dict = dataclasses.field(default_factory=dict)
    # Standard output or standard error appended to this file of the case,
    # as `>> file` does; the stream is then not compared.
    append_stdout_to: Optional[str] = None
    append_stderr_to: Optional[str] = None
    # Standard descriptors (0, 1, 2) that the program starts with closed.
    closed: tuple = ()
    # An I/O fault to inject into the run, or the calls to trace in it.
    inject: Optional[Union[Inject, "Trace"]] = None
    # Why the case needs the program to run as a process of this host (a
    # tracer, closed descriptors, /proc/self): skipped when it runs through
    # a wrapper such as an emulator.
    native_only: Optional[str] = None
    # Called with the case directory after the run (to undo a setup that
    # reaches outside it); returns a complaint, or None.
    after: Optional[Callable[[str], Optional[str]]] = None
    timeout: int = 120


Setup = Callable[[str], None]


def help_text(program: str, *forms: str):
    """A check of what `program --help` prints: a usage line for each of
    `forms` (the arguments after the program name), lines of at most 79
    characters that end in CR LF, and the pointer to the manual page."""
    def check(out: bytes) -> Optional[str]:
        text = out.decode("latin-1")
        if "\n" in text.replace("\r\n", ""):
            return "a line that does not end in CR LF"
        lines = text.split("\r\n")
        usage = [line.split(program, 1)[1].strip() for line in lines
                 if line.startswith(("Usage: " + program, " " * 7 + program))]
        for form in forms:
            if form not in usage:
                return f"no usage line for {program} {form}: {usage}"
        if any(len(line) > 79 for line in lines):
            return "a line longer than 79 characters"
        if not text.endswith(f"\r\n\r\nSee {program}(1).\r\n"):
            return "does not end with the pointer to the manual page"
        return None
    return check


def version_text(program: str, version: str = "1.2") -> bytes:
    """What `program --version` prints first: the name, the package and its
    release, the copyright and the licence."""
    return dos(f"{program} (nodetools) {version}\n"
               "Copyright (c) 2026 The nodetools authors\nLicense: MIT\n")


def garbage(size: int, seed: int, avoid: bytes = b"") -> bytes:
    """`size` bytes from a fixed generator, none of them in `avoid`."""
    rng = random.Random(seed)
    allowed = [b for b in range(256) if b not in avoid]
    return bytes(rng.choice(allowed) for _ in range(size))


def as_read(data: bytes) -> bytes:
    """What a text stream delivers of `data`: up to the first Ctrl-Z, no CR."""
    return data.split(b"\x1a", 1)[0].replace(b"\r", b"")


def line_pieces(data: bytes, longest: int) -> int:
    """How many lines a reader of at most `longest` characters a line takes
    out of the text `data` (a longer line comes in pieces)."""
    text = as_read(data)
    parts = text.split(b"\n")
    # Every part but the last had an LF; the last is a line only if it is
    # not empty.
    lengths = [len(p) + 1 for p in parts[:-1]] + ([len(parts[-1])] if parts[-1] else [])
    return sum((n + longest - 1) // longest for n in lengths)


def in_order(*setups: Setup) -> Setup:
    """A setup that runs each of `setups` in turn."""
    def setup(work: str) -> None:
        for step in setups:
            step(work)
    return setup


def make_fifo(name: str) -> Setup:
    """A setup that makes a FIFO of the case named `name`, which no program
    writes to: opening it for reading would wait for ever."""
    return lambda work: os.mkfifo(os.path.join(work, name))


def hard_link(source: str, name: str) -> Setup:
    """A setup that gives the case's file `source` a second name, `name`."""
    return lambda work: os.link(os.path.join(work, source), os.path.join(work, name))


def symlink(target: str, name: str) -> Setup:
    """A setup that makes `name` a symbolic link to `target`, as written (so
    relative to the case directory, and `target` need not exist)."""
    return lambda work: os.symlink(target, os.path.join(work, name))


def make_unreadable(name: str, content: bytes) -> Setup:
    """A setup that leaves a file nobody but root may read. It is made here,
    not listed among the case's files, since the harness could not read it
    back afterwards."""
    def setup(work: str) -> None:
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(content)
        os.chmod(path, 0)
    return setup


def root_reason() -> Optional[str]:
    """Why a case about a file nobody may read cannot run here, or None."""
    return "running as root, which can read any file" if os.geteuid() == 0 else None


def needs_dev_full() -> Optional[str]:
    """Why a case that writes to /dev/full cannot run here, or None."""
    return None if os.path.exists("/dev/full") else "no /dev/full on this host"


def loop_device_reason() -> Optional[str]:
    """Why no loop device can be attached here, or None."""
    if os.geteuid() != 0:
        return "attaching a loop device needs root"
    if shutil.which("losetup") is None or not os.path.exists("/dev/loop-control"):
        return "no losetup or no loop devices on this host"
    return None


def on_loop_device(backing: str, data: bytes, links: list):
    """A setup and an after for a case whose file is a block device: `data`
    (whole 512-byte sectors) in the file `backing` of the case, attached to
    a loop device that each of `links` names through a symbolic link. The
    after detaches it and complains if the device's bytes changed."""
    assert len(data) % 512 == 0
    attached = []

    def setup(work: str) -> None:
        path = os.path.join(work, backing)
        with open(path, "wb") as f:
            f.write(data)
        device = subprocess.run(["losetup", "-f", "--show", path], check=True,
                                capture_output=True, text=True).stdout.strip()
        attached.append(device)
        for name in links:
            os.symlink(device, os.path.join(work, name))

    def after(work: str) -> Optional[str]:
        for device in attached:
            subprocess.run(["losetup", "-d", device], check=False)
        if read_file(os.path.join(work, backing)) != data:
            return "the loop device's bytes were changed by the run"
        return None

    return setup, after


def first_difference(expected: bytes, actual: bytes) -> str:
    at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
              min(len(expected), len(actual)))
    lo = max(0, at - 40)
    return (f"lengths {len(expected)} expected, {len(actual)} found; "
            f"first difference at byte {at}\n"
            f"      expected: {expected[lo:at + 40]!r}\n"
            f"      found:    {actual[lo:at + 40]!r}")


def compare(what: str, expected: Expected, actual: Optional[bytes]) -> Optional[str]:
    if expected is None:
        return None if actual is None else f"{what}: exists but should not"
    if actual is None:
        return f"{what}: missing"
    if callable(expected):
        complaint = expected(actual)
        return None if complaint is None else f"{what}: {complaint}"
    if expected != actual:
        return f"{what}: {first_difference(expected, actual)}"
    return None


def read_file(path: str) -> Optional[bytes]:
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def environment(program: list, case: Case, work: str) -> dict:
    env = dict(os.environ)
    for name, value in case.env.items():
        if value is None:
            env.pop(name, None)
        elif isinstance(value, FromRun):
            told = subprocess.run(program + value.args, cwd=work, env=env,
                                  stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
            env[name] = told.stdout.decode("latin-1")
        else:
            env[name] = value
    return env


def run_case(program: list, case: Case) -> list:
    work = tempfile.mkdtemp(prefix="e2e-")
    try:
        for name in case.dirs:
            os.makedirs(os.path.join(work, name), exist_ok=True)
        for name, data in case.files.items():
            path = os.path.join(work, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        if case.setup:
            case.setup(work)
        args = [a.replace("{dir}", work) for a in case.args]
        env = environment(program, case, work)
        command = program + args
        if case.inject:
            log = os.path.join(work, case.inject.log) if case.inject.log else os.devnull
            command = strace_prefix(os.path.join(work, case.inject.file), case.inject.action(),
                                    log) + command
            env = traced_environment(env)
        closed = case.closed
        sinks = []

        def sink(absolute, appended):
            if absolute:
                sinks.append(open(absolute, "wb"))
            elif appended:
                sinks.append(open(os.path.join(work, appended), "ab"))
            else:
                return subprocess.PIPE
            return sinks[-1]

        try:
            result = subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL,
                                    stdout=sink(case.stdout_to, case.append_stdout_to),
                                    stderr=sink(None, case.append_stderr_to),
                                    preexec_fn=(lambda: [os.close(fd) for fd in closed])
                                    if closed else None,
                                    timeout=case.timeout)
        except subprocess.TimeoutExpired:
            return [f"did not end within {case.timeout} seconds"]
        finally:
            for opened in sinks:
                opened.close()
            if case.after:
                complaint = case.after(work)
                if complaint:
                    return [complaint]
        problems = []
        allowed = case.status if isinstance(case.status, tuple) else (case.status,)
        if result.returncode not in allowed:
            problems.append(f"status: {case.status} expected, {result.returncode} found")
        streams = []
        if not (case.stdout_to or case.append_stdout_to):
            streams.append(("stdout", case.stdout, result.stdout))
        if not case.append_stderr_to:
            streams.append(("stderr", case.stderr, result.stderr))
        for what, expected, actual in streams:
            problem = compare(what, expected, actual)
            if problem:
                problems.append(problem)
        for name, expected in case.outputs.items():
            problem = compare(name, expected, read_file(os.path.join(work, name)))
            if problem:
                problems.append(problem)
        for name, data in case.files.items():
            if name in case.outputs:
                continue
            if read_file(os.path.join(work, name)) != data:
                problems.append(f"{name}: input changed by the run")
        return problems
    finally:
        shutil.rmtree(work, ignore_errors=True)


def checked(program: list, case: Case) -> bool:
    """Runs the case; prints what went wrong, if anything. True if nothing did."""
    problems = run_case(program, case)
    if problems:
        print(f"FAIL {case.name}")
        for problem in problems:
            print(f"    {problem}")
    return not problems


def load_table(path: str):
    # A table imports the harness and its neighbours by name; run as a
    # script, the harness is that module, so that a table's Case and FromRun
    # are the classes used here.
    if __name__ == "__main__":
        sys.modules.setdefault("harness", sys.modules["__main__"])
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.path.insert(0, os.path.dirname(os.path.abspath(path)))
    return importlib.import_module(os.path.splitext(os.path.basename(path))[0])


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--table", required=True)
    parser.add_argument("--set", action="append", default=[], metavar="KEY=VALUE")
    parser.add_argument("-k", dest="select", default="",
                        help="run only the cases whose name holds this text")
    parser.add_argument("--host", choices=["linux", "windows"], default="linux",
                        help="the system the program is built for")
    parser.add_argument("--wrapper", default="",
                        help="command that starts the program, such as 'wine'")
    options = parser.parse_args()
    settings = dict(item.split("=", 1) for item in options.set)
    program = shlex.split(options.wrapper) + [os.path.abspath(options.program)]
    cases = load_table(options.table).cases(settings)

    names = [c.name for c in cases]
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        print(f"duplicate case names: {sorted(duplicates)}")
        return 2

    passed = failed = skipped = 0
    for case in cases:
        if options.select not in case.name:
            continue
        reason = case.skip() if case.skip else None
        if not reason and case.linux_only and options.host != "linux":
            reason = f"Linux only: {case.linux_only}"
        if not reason and case.native_only and options.wrapper:
            reason = f"runs only natively: {case.native_only}"
        if reason:
            print(f"skip {case.name}: {reason}")
            skipped += 1
            continue
        if checked(program, case):
            passed += 1
            print(f"ok   {case.name}")
        else:
            failed += 1
    print(f"{passed} passed, {failed} failed, {skipped} skipped")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
