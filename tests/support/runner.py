"""Runs one end-to-end case and says what went wrong.

The case runs in a fresh directory of its own, with the input files it
names, and what the program wrote is compared as bytes: standard output,
standard error, every output file, and its exit status. Every input file
that is not an output must come out of the run unchanged.
"""

import dataclasses
import os
import shutil
import signal
import subprocess
import tempfile
from typing import Optional

from tests.support.case import Case, FromRun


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


def first_difference(expected: bytes, actual: bytes) -> str:
    at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
              min(len(expected), len(actual)))
    lo = max(0, at - 40)
    return (f"lengths {len(expected)} expected, {len(actual)} found; "
            f"first difference at byte {at}\n"
            f"      expected: {expected[lo:at + 40]!r}\n"
            f"      found:    {actual[lo:at + 40]!r}")


def compare(what: str, expected, actual: Optional[bytes]) -> Optional[str]:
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


def prepare(case: Case, work: str) -> None:
    """Fills the case directory `work` with the case's directories and files."""
    os.makedirs(work, exist_ok=True)
    for name in case.dirs:
        os.makedirs(os.path.join(work, name), exist_ok=True)
    for name, data in case.files.items():
        path = os.path.join(work, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if case.setup:
        case.setup(work)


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


def windows_path(path: str) -> str:
    """The name by which a Windows program under wine reaches `path`, a file
    of this host: through wine's drive Z:, the root of this host's files."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def through_command_prompt(program: list, args: list, case: Case) -> list:
    """The command that runs the Windows `program` (the wrapper, then the
    .exe) with `args` and the case's appended streams redirected as Command
    Prompt does it (>> and 2>>): with a handle of Windows' own, as the user
    gets it, where wine would hand over this host's descriptor as a handle
    that tells no volume serial number, and so no identity."""
    redirections = []
    if case.append_stdout_to and case.append_stdout_to == case.append_stderr_to:
        redirections = [">>", case.append_stdout_to, "2>&1"]
    else:
        if case.append_stdout_to:
            redirections += [">>", case.append_stdout_to]
        if case.append_stderr_to:
            redirections += ["2>>", case.append_stderr_to]
    words = [windows_path(program[-1])] + args + redirections
    plain = [w for w in words if w not in (">>", "2>>", "2>&1")]
    assert not any(c in w for w in plain for c in ' "&|<>^%'), \
        f"no command line for Command Prompt: {words}"
    return program[:-1] + ["cmd", "/c"] + words


def run_program(program: list, case: Case, work: str,
                host: str = "linux") -> subprocess.CompletedProcess:
    """Runs the program as the case says, in `work`; raises TimeoutExpired
    when it does not end in time. A Windows program whose streams are
    appended to files is run through Command Prompt."""
    args = [a.replace("{dir}", work) for a in case.args]
    env = environment(program, case, work)
    command = program + args
    appended = case.append_stdout_to or case.append_stderr_to
    if host == "windows" and appended:
        command = through_command_prompt(program, args, case)
    if case.inject:
        log = os.path.join(work, case.inject.log) if case.inject.log else os.devnull
        command = strace_prefix(os.path.join(work, case.inject.file), case.inject.action(),
                                log) + command
        env = traced_environment(env)
    closed = case.closed
    sinks = []

    def sink(absolute, appended_to):
        if absolute:
            sinks.append(open(absolute, "wb"))
        elif appended_to and host != "windows":
            sinks.append(open(os.path.join(work, appended_to), "ab"))
        else:
            return subprocess.PIPE
        return sinks[-1]

    def stdout_sink():
        if case.update_stdout_of:
            sinks.append(open(os.path.join(work, case.update_stdout_of), "r+b"))
            return sinks[-1]
        if not case.stdout_reader_gone:
            return sink(case.stdout_to, case.append_stdout_to)
        reader, writer = os.pipe()
        os.close(reader)
        sinks.append(os.fdopen(writer, "wb"))
        return sinks[-1]

    held = []
    pipe_reader = None
    if case.descriptor and case.descriptor.file is None:
        # No more than a pipe holds, so that the run never waits for its
        # reader.
        pipe_reader, writer = os.pipe()
        held.append(writer)
    elif case.descriptor:
        path = os.path.join(work, case.descriptor.file)
        held.append(os.open(path, os.O_WRONLY))
        if case.descriptor.removed:
            os.remove(path)

    def start():
        for fd in closed:
            os.close(fd)
        if held:
            os.dup2(held[0], case.descriptor.number)
        for name in case.ignored_signals:
            signal.signal(getattr(signal, name), signal.SIG_IGN)

    try:
        # The program starts with the signals' defaults, as from a shell,
        # but for those the case ignores.
        # A descriptor that the start makes would be closed by close_fds;
        # without it, the descriptors Python opens are closed all the same,
        # on the program's start, as none is inheritable.
        result = subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL,
                                stdout=stdout_sink(),
                                stderr=sink(None, case.append_stderr_to),
                                preexec_fn=start if closed or held or case.ignored_signals
                                else None,
                                close_fds=not held, timeout=case.timeout)
        if pipe_reader is not None:
            os.close(held.pop())
            with os.fdopen(pipe_reader, "rb") as f:
                pipe_reader = None
                result.descriptor_holds = f.read()
        elif held:
            result.descriptor_holds = read_descriptor(held[0])
        return result
    finally:
        for opened in sinks:
            opened.close()
        for fd in held + ([pipe_reader] if pipe_reader is not None else []):
            os.close(fd)


def read_descriptor(fd: int) -> bytes:
    """What the file open as `fd` holds, even one removed from its
    directory."""
    with open(f"/proc/self/fd/{fd}", "rb") as f:
        return f.read()


def compare_run(case: Case, result: subprocess.CompletedProcess, work: str) -> list:
    """What the run left that the case does not expect."""
    problems = []
    allowed = case.status if isinstance(case.status, tuple) else (case.status,)
    if result.returncode not in allowed:
        problems.append(f"status: {case.status} expected, {result.returncode} found")
    streams = []
    if not (case.stdout_to or case.append_stdout_to or case.update_stdout_of
            or case.stdout_reader_gone):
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
    if case.descriptor and case.descriptor.holds is not None:
        problem = compare(f"the file open as descriptor {case.descriptor.number}",
                          case.descriptor.holds, result.descriptor_holds)
        if problem:
            problems.append(problem)
    for name, data in case.files.items():
        if name in case.outputs:
            continue
        if read_file(os.path.join(work, name)) != data:
            problems.append(f"{name}: input changed by the run")
    return problems


def run_case(program: list, case: Case, work: str, host: str = "linux") -> list:
    """Runs `case` with the command `program`, of a build for `host`, in the
    empty directory `work`: the list of what went wrong, empty when nothing
    did.

    The case's after step runs however the run ended, and its complaint is
    reported beside the others, never in place of them; an error of the run
    itself (the program cannot be started) is raised past it."""
    prepare(case, work)
    result = None
    try:
        result = run_program(program, case, work, host)
    except subprocess.TimeoutExpired:
        pass
    finally:
        complaint = case.after(work) if case.after else None
    problems = [complaint] if complaint else []
    if result is None:
        return [f"did not end within {case.timeout} seconds"] + problems
    return compare_run(case, result, work) + problems


def made_of(build, name: str, case: Case) -> Case:
    """`case` with what the program `name` of `build` makes of it as its
    expected outputs: its standard output, standard error and status, and
    each file the case names in its outputs. For a table that holds one
    input to what the program makes of another, such as a file with other
    line ends to its CR LF copy."""
    with tempfile.TemporaryDirectory() as work:
        prepare(case, work)
        result = run_program(build.command(name), case, work, build.host)
        outputs = {output: read_file(os.path.join(work, output)) for output in case.outputs}
    return dataclasses.replace(case, stdout=result.stdout, stderr=result.stderr,
                               status=result.returncode, outputs=outputs)
