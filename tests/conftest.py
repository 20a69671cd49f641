"""The end-to-end tests under pytest: the options that say which build they
check, given by CTest from the build (tests/CMakeLists.txt), and the two
pieces every table of cases shares.

A table is a module of tests/e2e whose PROGRAM names the program it runs
and whose cases(build) returns its Case objects; its test function takes a
`case` and a `check`. Each case becomes one test, named after the case, and
a case whose needs this build or host does not meet is skipped with the
reason its condition gives.
"""

import os
import shlex

import pytest

from tests.support.build import Build, MissingOption, program_name
from scripts.image_part2 import parse_sum
from tests.support.runner import run_case

BUILD = pytest.StashKey[Build]()


def pytest_addoption(parser):
    group = parser.getgroup("build", "the build under test")
    group.addoption("--program", action="append", default=[], metavar="PATH",
                    help="a built program to test (repeated for several); its file name "
                         "without an extension says which one it is")
    group.addoption("--host", choices=("linux", "windows", "wasm"), default="linux",
                    help="the system the programs are built for (default linux; wasm: "
                         "WebAssembly run by node on this Linux host's files)")
    group.addoption("--wrapper", default="", metavar="COMMAND",
                    help="the command that starts a program built for another system, "
                         "such as wine or qemu-s390x")
    group.addoption("--project-version", metavar="VERSION",
                    help="the release the programs' --version must name")
    group.addoption("--image-sum", metavar="SUM",
                    help="the image sum the build's quidor expects by default")
    group.addoption("--cmake", default="cmake", metavar="PATH",
                    help="the cmake that runs the build's own scripts (default: cmake on PATH)")


def pytest_configure(config):
    programs = {}
    for path in config.getoption("program"):
        name = program_name(path)
        if name in programs:
            raise pytest.UsageError(f"--program {path}: {name} is given twice")
        programs[name] = os.path.abspath(path)
    image_sum = config.getoption("image_sum")
    try:
        image_sum = None if image_sum is None else parse_sum(image_sum)
    except ValueError as error:
        raise pytest.UsageError(f"--image-sum: {error}")
    config.stash[BUILD] = Build(programs=programs, host=config.getoption("host"),
                                wrapper=tuple(shlex.split(config.getoption("wrapper"))),
                                release=config.getoption("project_version"),
                                default_image_sum=image_sum)


@pytest.fixture(scope="session")
def build(request) -> Build:
    return request.config.stash[BUILD]


@pytest.fixture(scope="session")
def cmake(request) -> str:
    return request.config.getoption("cmake")


def pytest_generate_tests(metafunc):
    """One test for each case of the module's table."""
    if "case" not in metafunc.fixturenames:
        return
    build = metafunc.config.stash[BUILD]
    try:
        build.command(metafunc.module.PROGRAM)
        cases = metafunc.module.cases(build)
    except MissingOption as missing:
        raise pytest.UsageError(f"{metafunc.module.__name__}: {missing}")
    names = [case.name for case in cases]
    duplicates = sorted({name for name in names if names.count(name) > 1})
    if duplicates:
        raise pytest.UsageError(f"{metafunc.module.__name__}: duplicate case names {duplicates}")
    params = []
    for case in cases:
        reason = case.reason_to_skip(build)
        marks = [pytest.mark.skip(reason=reason)] if reason else []
        params.append(pytest.param(case, id=case.name, marks=marks))
    metafunc.parametrize("case", params)


@pytest.fixture
def check(request, build, tmp_path):
    """Runs a case against the module's program, in a directory of its own,
    and fails the test with every difference found."""
    program = build.command(request.module.PROGRAM)

    def check(case):
        problems = run_case(program, case, str(tmp_path), build.host)
        if problems:
            pytest.fail("\n".join(problems), pytrace=False)

    return check
