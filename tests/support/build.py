"""The build under test, as CTest describes it to pytest (tests/conftest.py
turns the options into a Build): its programs, the system they are built
for, the command that starts them, and the facts the build decides, which
the tables take from here instead of typing them again."""

import dataclasses
import os
from typing import Optional


class MissingOption(Exception):
    """A table needs a fact of the build that the command line did not give."""


@dataclasses.dataclass(frozen=True)
class Build:
    # Each program's path, by its name: the file name without an extension,
    # so that ravlin.exe of a Windows build is still ravlin.
    programs: dict
    # The system the programs are built for: linux, windows, or wasm
    # (WebAssembly, run by node on this Linux host's own files).
    host: str = "linux"
    # The command that starts a program that is no process of this host
    # (wine, qemu-s390x), as a list; empty for a native build.
    wrapper: tuple = ()
    # The release the programs' --version names.
    release: Optional[str] = None
    # The image sum the build's quidor expects when no setting says otherwise.
    default_image_sum: Optional[int] = None

    def command(self, name: str) -> list:
        """The command that starts the program `name`."""
        if name not in self.programs:
            raise MissingOption(f"no {name} to test: give --program PATH/{name}")
        return list(self.wrapper) + [self.programs[name]]

    def answer(self, text: str) -> bytes:
        """The bytes of `text` as a tool writes an answer of its own
        (--help, --version, an image sum): its lines end as the host's own
        text does, in CR LF on Windows and in LF elsewhere."""
        data = text.encode("latin-1")
        return data.replace(b"\n", b"\r\n") if self.host == "windows" else data

    @property
    def version(self) -> str:
        if self.release is None:
            raise MissingOption("the --version cases need --project-version")
        return self.release

    @property
    def image_sum(self) -> int:
        if self.default_image_sum is None:
            raise MissingOption("the quidor cases need --image-sum, the build's default")
        return self.default_image_sum


def program_name(path: str) -> str:
    """The name a program is known by in the tables: ravlin for
    build/windows/converter/ravlin.exe."""
    return os.path.splitext(os.path.basename(path))[0]
