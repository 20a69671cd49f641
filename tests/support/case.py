"""One end-to-end case: the command line and files a built program is run
with, and the bytes it must leave behind."""

import dataclasses
from typing import Callable, Optional, Union

# An expected output file or stream: its bytes, None when it must not exist,
# or a function that returns a complaint (or None) for the bytes found.
Expected = Union[bytes, None, Callable[[bytes], Optional[str]]]

@dataclasses.dataclass
class FromRun:
    """An environment value that is what the program writes on standard
    output when run with `args` in the case's directory, before the case's
    own run: for a setting the program itself tells."""
    args: list


@dataclasses.dataclass
class Inject:
    """One I/O fault: the `when`-th `call` (read, write, close, ...) that the
    program makes on the case's file `file` fails with `error`, by strace;
    or, with `signal`, is made and then followed by that signal, as if it
    came from outside while the call was under way, `delay` microseconds
    after the call. A file is also a directory, whose calls are those made
    by a name in it through a descriptor of it (openat, renameat)."""
    file: str
    call: str
    when: int
    signal: Optional[str] = None
    error: str = "EIO"
    delay: int = 0
    log = None

    def action(self) -> str:
        what = f"signal={self.signal}" if self.signal else f"error={self.error}"
        delay = f":delay_exit={self.delay}" if self.delay else ""
        return f"inject={self.call}:{what}{delay}:when={self.when}"


@dataclasses.dataclass
class Descriptor:
    """A file of the case that the program starts with open for writing as
    descriptor `number`, from its first byte, or with `file` None a pipe
    that the case reads; with `removed`, the file is removed from its
    directory before the run, so that the descriptor is all that leads to
    it. `holds` is what the file or the pipe must hold afterwards, as an
    output's expected bytes are."""
    number: int
    file: Optional[str] = None
    removed: bool = False
    holds: "Expected" = None


@dataclasses.dataclass
class Trace:
    """The `calls` that the program makes on the case's file `file`, written
    by strace to the case's file `log` and left as they are."""
    file: str
    calls: tuple
    log: str

    def action(self) -> str:
        return "trace=" + ",".join(self.calls)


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
    # What the case needs to run at all (see conditions.py): a case whose
    # need is not met is skipped, with the reason the condition gives.
    needs: tuple = ()
    # Standard output goes to this path (such as /dev/full) instead of being
    # captured; `stdout` is then not compared.
    stdout_to: Optional[str] = None
    # Environment settings for the run: a value, a FromRun, or None for a
    # variable that must not be set at all.
    env: dict = dataclasses.field(default_factory=dict)
    # Standard output or standard error appended to this file of the case,
    # as `>> file` does; the stream is then not compared.
    append_stdout_to: Optional[str] = None
    append_stderr_to: Optional[str] = None
    # Standard output opened for reading and writing on this file of the
    # case, from its first byte and without emptying it, as `1<> file` does;
    # it is then not compared.
    update_stdout_of: Optional[str] = None
    # Standard descriptors (0, 1, 2) that the program starts with closed.
    closed: tuple = ()
    # Signals (by name, SIGTERM) that the program starts with ignored, as
    # nohup starts one.
    ignored_signals: tuple = ()
    # A file the program starts with open under a descriptor of its own.
    descriptor: Optional[Descriptor] = None
    # Standard output is a pipe whose reader has gone before the program
    # writes to it, as `| head -c1` leaves it; it is then not compared.
    stdout_reader_gone: bool = False
    # An I/O fault to inject into the run, or the calls to trace in it.
    inject: Optional[Union[Inject, Trace]] = None
    # Called with the case directory after the run (to undo a setup that
    # reaches outside it); returns a complaint, or None.
    after: Optional[Callable[[str], Optional[str]]] = None
    timeout: int = 120

    def reason_to_skip(self, build) -> Optional[str]:
        """Why the case cannot run against `build` here, or None."""
        for condition in self.needs:
            reason = condition(build)
            if reason:
                return reason
        return None
