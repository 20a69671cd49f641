"""What a case may need of the build under test or of this machine.

Each condition is a function of the Build that returns why the case cannot
run, or None when it can; a case lists its conditions in `needs`, and the
test of a case whose condition is not met is skipped with that reason.
"""

import os
import pwd
import shutil
import subprocess
import tempfile


def linux_build(why: str):
    """The case holds only for a Linux build of the program, for the reason
    `why` (a Linux device by name, a Unix file mode). A WebAssembly build
    counts: node gives it this Linux host's files, links and devices."""
    return lambda build: None if build.host in ("linux", "wasm") else f"Linux only: {why}"


def windows_build(why: str):
    """The case holds only for a Windows build of the program, for the reason
    `why` (names that differ in letter case alone are one file, say)."""
    return lambda build: None if build.host == "windows" else f"Windows only: {why}"


def native_run(why: str):
    """The case needs the program to run as a process of this host, for the
    reason `why` (a tracer, closed descriptors, /proc/self): not through a
    wrapper such as an emulator."""
    return lambda build: f"runs only natively: {why}" if build.wrapper else None


def console_seen(build):
    """The program can tell which file its standard output and standard error
    are, as it must to refuse a console that is one of its files. A
    WebAssembly program under node writes to node's own streams instead."""
    if build.host == "wasm":
        return "the console is node's own stream, whose file a WebAssembly program cannot see"
    return None


def not_root(build):
    """A file nobody may read is one that root reads all the same."""
    return "running as root, which can read any file" if os.geteuid() == 0 else None


def protected_symlinks(build):
    """The system's protection of links in a directory that every user may
    write, which a case sets for its run and puts back, and a second user
    (nobody) whose link it is: root alone may give a link to another user
    and set the protection."""
    if os.geteuid() != 0:
        return "giving a link to a second user and setting fs.protected_symlinks need root"
    if not os.access(PROTECTED_SYMLINKS, os.W_OK):
        return f"{PROTECTED_SYMLINKS} cannot be set here"
    try:
        pwd.getpwnam("nobody")
    except KeyError:
        return "no account nobody to be the second user"
    return None


PROTECTED_SYMLINKS = "/proc/sys/fs/protected_symlinks"


def attributes(build):
    """Access control lists and extended attributes, set and read with the
    acl and attr packages' commands, on the file system the cases run on,
    by a program that sees them: WebAssembly sees none."""
    if build.host != "linux":
        return "access control lists and extended attributes of Linux files"
    tools = ["setfacl", "getfacl", "setfattr", "getfattr"]
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        return f"no {' '.join(missing)}: apt-get install acl attr"
    with tempfile.NamedTemporaryFile(dir=os.getcwd()) as probe:
        for what, command in (("access control list", ["setfacl", "-m", "u:0:r", probe.name]),
                              ("extended attribute",
                               ["setfattr", "-n", "user.probe", "-v", "1", probe.name])):
            if subprocess.run(command, capture_output=True).returncode != 0:
                return f"the file system of {os.getcwd()} takes no {what}"
    return None


def dev_full(build):
    """The device on which every write fails."""
    return None if os.path.exists("/dev/full") else "no /dev/full on this host"


def loop_device(build):
    """A block device the case may attach and detach."""
    if os.geteuid() != 0:
        return "attaching a loop device needs root"
    if shutil.which("losetup") is None or not os.path.exists("/dev/loop-control"):
        return "no losetup or no loop devices on this host"
    return None


# The needs of cases in several tables. A directory named as a file opens
# on Linux and fails on reading; Windows does not open it at all.
directory_read = linux_build("a directory opens as a file there and fails on reading")
# A file nobody may read: a Unix mode, and a user that mode holds back.
unreadable_file = (linux_build("a file made unreadable by its Unix mode"), not_root)
# A run that starts the program with standard descriptors closed, one under
# strace, and one that names the program's own /proc/self: a wrapper would
# be the process they are about.
closed_descriptors = native_run("the program starts with descriptors closed")
under_strace = native_run("under strace")
own_proc_self = native_run("/proc/self is the emulator's")
