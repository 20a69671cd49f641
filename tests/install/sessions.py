"""The sessions that the installed documents show, run against the installed
tools and examples.

A manual page's sessions are the literal displays of its EXAMPLES section
(.Bd -literal ... .Ed) whose first line is a command, `$ ` and the command;
the README's are its blocks indented by four blanks that begin so. In a
session, each command is followed by what it prints, up to the next
command. The sessions of one document run in order, in one shell and one
directory of their own (or where the document's reader begins, the top of
the source tree for its README), with a home directory of their own, the
installed programs first on PATH and the examples where the document names
them: the directory the build put in the pages (tools.json's
"examples_dir") stands for the one they were installed in. What the shell
prints (standard output and standard error, as on a terminal) must be what
the document shows, line for line: the CR of each line end, which a
terminal does not show, and the blanks at the end of a line, which a page
cannot show, are not compared.

A file that a command names after > or 2> is emptied by the shell before
the command runs, so a session may name there only a file that is not
there yet (or a device, such as /dev/null): one that no reader could take
for an input of his own.
"""

import os
import re
import shlex
import subprocess
import tempfile

PROMPT = "$ "
# The roff escapes a session may hold, and what they stand for.
ROFF_ESCAPES = {"\\e": "\\", "\\-": "-", "\\&": ""}


def unescape(line: str, where: str) -> str:
    def replace(match):
        if match.group(0) not in ROFF_ESCAPES:
            raise ValueError(f"{where}: the session line {line!r} holds the escape "
                             f"{match.group(0)}, which the check does not read")
        return ROFF_ESCAPES[match.group(0)]
    return re.sub(r"\\(\(..|.)", replace, line)


def page_sessions(page: str, where: str) -> list:
    """The sessions of the EXAMPLES section of the mdoc page `page`, each a
    list of its lines."""
    lines = page.splitlines()
    try:
        start = lines.index(".Sh EXAMPLES")
    except ValueError:
        raise ValueError(f"{where}: no EXAMPLES section")
    sessions = []
    block = None
    for line in lines[start + 1:]:
        if line.startswith(".Sh "):
            break
        if line.startswith(".Bd -literal"):
            block = []
        elif line == ".Ed" and block is not None:
            if block and block[0].startswith(PROMPT):
                sessions.append(block)
            block = None
        elif block is not None:
            block.append(unescape(line, where))
    return sessions


def readme_sessions(readme: str, where: str = "README") -> list:
    """The README's sessions: the blocks indented by four blanks whose first
    line is a command. A block goes on over empty lines (the banner of
    quidor has them) up to the first line that is not indented."""
    sessions = []
    block = None
    for line in readme.splitlines() + [""]:
        if block is None:
            if line.startswith("    " + PROMPT):
                block = [line[4:]]
        elif line.startswith("    ") or not line.strip():
            block.append(line[4:])
        else:
            sessions.append(block)
            block = None
            if line.startswith("    " + PROMPT):
                block = [line[4:]]
    if block is not None:
        sessions.append(block)
    for session in sessions:
        while session and not session[-1].strip():
            session.pop()
    return sessions


def quoted(text: str) -> str:
    return "'" + text.replace("'", "'\\''") + "'"


def redirected_to(command: str) -> list:
    """The files that `command` names after > (2> among them), which the
    shell empties before it runs: not those after >>, nor a >& duplication."""
    words = list(shlex.shlex(command, posix=True, punctuation_chars=True))
    return [name for before, name in zip(words, words[1:]) if before == ">"]


def transcript_script(sessions: list) -> str:
    """A shell script that prints each command, as its prompt line, before
    it runs it, and says so where a > of the command would empty a file
    that is there already."""
    script = []
    for session in sessions:
        for line in session:
            if line.startswith(PROMPT):
                command = line[len(PROMPT):]
                script.append(f"printf '%s\\n' {quoted(line)}")
                for name in redirected_to(command):
                    script.append(f"[ ! -f {quoted(name)} ] || printf '%s\\n' "
                                  f"{quoted(f'(> {name} empties a file that is there)')}")
                script.append(command)
    return "\n".join(script) + "\n"


def comparable(text: str) -> list:
    return [line.rstrip(" \r") for line in text.replace("\r\n", "\n").split("\n")]


def session_problems(sessions: list, where: str, bindir: str = "", actual_dir: str = "",
                     named_dir: str = "", start_in: str = "") -> list:
    """Runs `sessions`, with the programs of `bindir` first on PATH. The
    directory they name as `named_dir` is `actual_dir` here: the examples'
    of a page, the build's of the README. They begin in a directory of
    their own, or in `start_in`, for a document whose reader begins there;
    the home directory is one of their own too."""
    if not sessions:
        return [f"{where}: no session to run"]
    if named_dir:
        sessions = [[line.replace(named_dir, actual_dir) for line in session]
                    for session in sessions]
    expected = comparable("\n".join("\n".join(session) for session in sessions) + "\n")
    env = {key: value for key, value in os.environ.items() if key != "QUIDOR_IMAGE_SUM"}
    if bindir:
        env["PATH"] = bindir + os.pathsep + env.get("PATH", "/usr/bin:/bin")
    env["LC_ALL"] = "C"
    with tempfile.TemporaryDirectory(prefix="nodetools-session-") as work:
        env["HOME"] = os.path.join(work, "home")
        os.mkdir(env["HOME"])
        done = subprocess.run(["sh", "-c", transcript_script(sessions)], cwd=start_in or work,
                              env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT)
    actual = comparable(done.stdout.decode("latin-1"))
    if actual == expected:
        return []
    at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b),
              min(len(expected), len(actual)))
    return [f"{where}: the session prints other lines from line {at + 1} on\n"
            f"      shown:   {expected[at:at + 3]!r}\n"
            f"      printed: {actual[at:at + 3]!r}"]


def installed_problems(record, bindir: str, examples_dir: str, pages: list, readme: str) -> list:
    """Runs the sessions of every installed page, given as (where, text)
    pairs, and of the installed README, against the programs in `bindir`
    and the examples installed in `examples_dir`."""
    named = record["examples_dir"]
    problems = []
    documents = [(where, page_sessions, text) for where, text in pages]
    documents.append(("README", readme_sessions, readme))
    for where, sessions_of, text in documents:
        try:
            sessions = sessions_of(text, where)
        except ValueError as error:
            problems.append(str(error))
            continue
        problems += session_problems(sessions, where, bindir, examples_dir, named)
    return problems
