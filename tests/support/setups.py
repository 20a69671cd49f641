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
    return no_new_file_left_but()(work)


def no_new_file_left_but(*names: str):
    """no_new_file_left, for a case whose own files (`names`) include one
    such name: another run's, or one a run killed outright left."""
    def after(work: str) -> Optional[str]:
        left = [name for name in os.listdir(work)
                if ".new" in name and name not in names]
        return f"the new file was left behind as {left}" if left else None
    return after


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


def second_users_link(directory: str, name: str, target: str):
    """A setup and an after for a link `name` of a second user's (nobody's)
    in the case's `directory`, which every user may write and none may take
    another's file from (sticky, as /tmp is), that leads to `target`, a path
    in the case directory; and the system's protection of such links
    (fs.protected_symlinks) set for the run, as most systems set it. The
    after puts the protection back as it was. Runs that set it are one at a
    time, on a lock of the setting itself, so that none puts it back under
    another's feet."""
    lock = []
    before = []

    def setup(work: str) -> None:
        import fcntl
        import pwd
        from tests.support.conditions import PROTECTED_SYMLINKS
        held = open(PROTECTED_SYMLINKS)
        fcntl.flock(held, fcntl.LOCK_EX)
        lock.append(held)
        with open(PROTECTED_SYMLINKS) as f:
            before.append(f.read().strip())
        with open(PROTECTED_SYMLINKS, "w") as f:
            f.write("1")
        shared = os.path.join(work, directory)
        os.makedirs(shared, exist_ok=True)
        os.chmod(shared, 0o1777)
        link = os.path.join(shared, name)
        os.symlink(os.path.join(work, target), link)
        nobody = pwd.getpwnam("nobody")
        os.lchown(link, nobody.pw_uid, nobody.pw_gid)

    def after(work: str) -> Optional[str]:
        from tests.support.conditions import PROTECTED_SYMLINKS
        if before:
            with open(PROTECTED_SYMLINKS, "w") as f:
                f.write(before.pop())
        for held in lock:
            held.close()
        lock.clear()
        return None

    return setup, after


def run_tool(*command: str) -> str:
    """What a command of the acl or attr packages prints; it must succeed."""
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def carried(path: str) -> str:
    """What the file `path` carries besides its bytes: its permission bits,
    owner and group, access control list and extended attributes, as the
    acl and attr packages' commands show them."""
    status = os.stat(path)
    return (f"mode {stat.S_IMODE(status.st_mode):o} owner {status.st_uid}:{status.st_gid}\n"
            + run_tool("getfacl", "-c", "-p", path)
            + run_tool("getfattr", "-d", "-m", "-", "--absolute-names", path)
            .split("\n", 1)[-1])


def keeps_what_it_carried(name: str, acl: Optional[str] = None,
                          attribute: Optional[tuple] = None, owner: Optional[tuple] = None):
    """A setup and an after for a file `name` of the case given an access
    control list (`acl`, as setfacl -m takes it), an extended attribute
    (`attribute`, a name and a value) and an owner and group (`owner`), and
    held to carry all it carried before the run, whatever replaced it."""
    before = []

    def setup(work: str) -> None:
        path = os.path.join(work, name)
        if owner:
            os.chown(path, *owner)
        if acl:
            run_tool("setfacl", "-m", acl, path)
        if attribute:
            run_tool("setfattr", "-n", attribute[0], "-v", attribute[1], path)
        before.append(carried(path))

    def after(work: str) -> Optional[str]:
        found = carried(os.path.join(work, name))
        expected = before.pop()
        return None if found == expected else (f"{name} carries\n{found}\nwhere it carried\n"
                                                f"{expected}")

    return setup, after


def default_acl(directory: str, acl: str) -> Setup:
    """A setup that gives the case's `directory` a default access control
    list (`acl`, as setfacl -d -m takes it), which a new file there gets."""
    return lambda work: run_tool("setfacl", "-d", "-m", acl, os.path.join(work, directory))


def as_a_plain_create(name: str):
    """An after that complains unless the file `name` carries what a file
    that a plain create (open with O_CREAT, mode 0666) makes beside it
    carries: the permission bits that the mask leaves, or those of the
    directory's default access control list, and that list."""
    def after(work: str) -> Optional[str]:
        path = os.path.join(work, name)
        probe = os.path.join(os.path.dirname(path), "plain create")
        os.close(os.open(probe, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o666))
        try:
            found, expected = carried(path), carried(probe)
        finally:
            os.remove(probe)
        return None if found == expected else (f"{name} carries\n{found}\nwhere a plain create "
                                               f"gives\n{expected}")
    return after


def same_file_after(name: str, written_in_place: bool):
    """A setup and an after that complain unless the file `name` is, after
    the run, the file it was before (`written_in_place`), or a new one that
    took its place."""
    before = []

    def setup(work: str) -> None:
        before.append(os.stat(os.path.join(work, name)).st_ino)

    def after(work: str) -> Optional[str]:
        same = os.stat(os.path.join(work, name)).st_ino == before.pop()
        if same == written_in_place:
            return None
        return f"{name} was {'written in place' if same else 'replaced by a new file'}"

    return setup, after


def meanwhile(ready: Callable[[str], bool], act: Callable[[str], None]):
    """A setup and an after for what another program does while the run is
    under way: as soon as `ready` (called with the case directory) says so,
    `act` is done. The after waits for it, and complains if it never came."""
    import threading
    import time
    done = []

    def watch(work: str, give_up: float) -> None:
        while time.monotonic() < give_up:
            if ready(work):
                act(work)
                done.append(True)
                return
            time.sleep(0.001)

    threads = []

    def setup(work: str) -> None:
        thread = threading.Thread(target=watch, args=(work, time.monotonic() + 60), daemon=True)
        thread.start()
        threads.append(thread)

    def after(work: str) -> Optional[str]:
        for thread in threads:
            thread.join()
        threads.clear()
        return None if done else "what was to happen during the run never did"

    return setup, after


def every_after(*afters):
    """An after that runs each of `afters` and gives all their complaints."""
    def after(work: str) -> Optional[str]:
        complaints = [complaint for complaint in (check(work) for check in afters) if complaint]
        return "; ".join(complaints) if complaints else None
    return after


def link_chain(target: str, count: int) -> Setup:
    """A setup that makes `count` symbolic links, link1 to the file `target`
    and each next one to the one before: a name through linkN follows N
    links."""
    def setup(work: str) -> None:
        previous = target
        for number in range(1, count + 1):
            os.symlink(previous, os.path.join(work, f"link{number}"))
            previous = f"link{number}"
    return setup
