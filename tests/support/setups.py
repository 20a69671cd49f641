"""Setups that make what a case's files cannot hold: special files, second
names, files nobody may read. Each is called with the case directory."""

import os
import stat
import subprocess
from typing import Callable, Optional

Setup = Callable[[str], None]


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


def is_link(name: str):
    """An after that complains unless `name` is still a symbolic link."""
    def after(work: str) -> Optional[str]:
        return None if os.path.islink(os.path.join(work, name)) else f"{name} is no link now"
    return after


def no_new_file_left(work: str) -> Optional[str]:
    """An after that complains when a run left the new file it was making
    beside its output (named after the output, ending in .new)."""
    left = [name for name in os.listdir(work) if name.endswith(".new")]
    return f"the new file was left behind as {left}" if left else None


def has_mode(name: str, mode: int):
    """An after that complains unless the file `name` has the permission
    bits `mode`."""
    def after(work: str) -> Optional[str]:
        found = stat.S_IMODE(os.stat(os.path.join(work, name)).st_mode)
        return None if found == mode else f"{name} has mode {found:o}, not {mode:o}"
    return after


def set_mode(name: str, mode: int) -> Setup:
    """A setup that gives the case's file `name` the permission bits `mode`."""
    return lambda work: os.chmod(os.path.join(work, name), mode)


def make_unreadable(name: str, content: bytes) -> Setup:
    """A setup that leaves a file nobody but root may read. It is made here,
    not listed among the case's files, since the run could not read it
    back afterwards."""
    def setup(work: str) -> None:
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(content)
        os.chmod(path, 0)
    return setup


def on_loop_device(backing: str, data: bytes, links: list, nodes: tuple = ()):
    """A setup and an after for a case whose file is a block device: `data`
    (whole 512-byte sectors) in the file `backing` of the case, attached to
    a loop device that each of `links` names through a symbolic link and
    each of `nodes` is a device node of its own for. The after detaches it
    and complains if the device's bytes changed."""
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
        for name in nodes:
            os.mknod(os.path.join(work, name), stat.S_IFBLK | 0o600, os.stat(device).st_rdev)

    def after(work: str) -> Optional[str]:
        for device in attached:
            subprocess.run(["losetup", "-d", device], check=False)
        attached.clear()
        with open(os.path.join(work, backing), "rb") as f:
            if f.read() != data:
                return "the loop device's bytes were changed by the run"
        return None

    return setup, after
