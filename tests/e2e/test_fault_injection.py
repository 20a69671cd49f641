"""Fails each read, write and close that the tools make on their files, one
at a time, and checks that every such run ends with the status that
reports the fault and leaves every input as it was.

For each file of each scenario below and each kind of call made on it, a
first run under strace counts the calls; then one run for each of them has
that call fail with EIO (strace's fault injection) and is checked as a
case of the end-to-end tables is. A failed close of an input loses nothing,
so its status is not checked; its inputs are.
"""

import dataclasses
import os
from typing import Callable, Optional

import pytest

from tests.support import image_part2
from tests.support.build import Build
from tests.support.case import Case, Inject, Trace
from tests.support.conditions import under_strace
from tests.support.inputs import dos
from tests.support.runner import run_case

ANY_STATUS = tuple(range(256))


def ravlin_inputs(build) -> dict:
    arp = "44.1.2.3            AX.25   N0CALL-1   1"
    block = (f"NODE1:N0CALL-1}} Routes:\n{arp}\n> 1 NODE1:N0CALL-2   200 !\n"
             "mode\nNODE1:N0CALL-1} 1 0 4\nparm\nNODE1:N0CALL-1} 300 6\n  1 0\n")
    # Several read blocks and several buffers of commands.
    return {"cap.txt": dos(block * 2000)}


def quidor_inputs(build) -> dict:
    image = image_part2.synthetic_image(image_part2.LONGEST_IMAGE, build.image_sum, 5)
    return {"img": image, "help.txt": dos("Type ? for the list of commands.\n" * 20)}


def tesmark_inputs(build) -> dict:
    return {"params.txt": dos("Alias=HILL\n" * 5000 + "Password=abc\n")}


@dataclasses.dataclass
class Scenario:
    tool: str
    args: list
    # The input files of a run, by name, for the build under test.
    inputs: Callable[[Build], dict]
    # For each file the program uses: the status that reports a failed read
    # or write of it (or a failed close of an output), and the calls the
    # program makes on it.
    faults: dict
    # Standard output goes to this file of the case, so that its writes can
    # fail too.
    stdout_file: Optional[str] = None


SCENARIOS = [
    Scenario("ravlin", ["cap.txt", "reload.txt"], ravlin_inputs,
             {"cap.txt": (3, ("read", "close")), "reload.txt": (3, ("write", "close"))}),
    # A failed code area write also fails the help text step: 8 in the end.
    Scenario("quidor", ["img", "out", "help.txt"], quidor_inputs,
             {"img": (6, ("read", "close")), "help.txt": (8, ("read", "close")),
              "out": (8, ("write", "close"))}),
    # Standard output is never closed; the exit flushes it.
    Scenario("tesmark", ["params.txt", "Node"], tesmark_inputs,
             {"params.txt": (3, ("read", "close")), "table.txt": (5, ("write",))},
             stdout_file="table.txt"),
]

FAULTS = [pytest.param(scenario, name, call, id=f"{scenario.tool} {call} on {name}")
          for scenario in SCENARIOS for name, (_, calls) in scenario.faults.items()
          for call in calls]


def scenario_case(scenario, inputs, name, inject, status, after=None) -> Case:
    """A run of the scenario with `inject` on its file `name`; its inputs must
    come out unchanged."""
    outputs = {out: anything for out in scenario.faults if out not in inputs}
    return Case(name, scenario.args, files=inputs, stdout=anything, stderr=anything,
                status=status, outputs=outputs, append_stdout_to=scenario.stdout_file,
                env={"QUIDOR_IMAGE_SUM": None}, inject=inject, after=after)


def anything(_):
    return None


def count_calls(program, scenario, inputs, name, call, work) -> int:
    """How many `call`s the program makes on the file `name` in a run
    without faults."""
    counted = []

    def count(work):
        with open(os.path.join(work, "strace.log"), encoding="latin-1") as f:
            counted.append(sum(1 for line in f if line.startswith(call + "(")))

    case = scenario_case(scenario, inputs, "without faults", Trace(name, (call,), "strace.log"),
                         ANY_STATUS, after=count)
    problems = run_case(program, case, work)
    if problems:
        pytest.fail("the run without faults went wrong:\n" + "\n".join(problems), pytrace=False)
    return counted[0]


@pytest.mark.parametrize("scenario, name, call", FAULTS)
def test_each_failed_call_is_reported(scenario, name, call, build, tmp_path):
    if under_strace(build):
        pytest.skip(under_strace(build))
    program = build.command(scenario.tool)
    inputs = scenario.inputs(build)
    status, _ = scenario.faults[name]
    if call == "close" and name in inputs:
        status = ANY_STATUS
    count = count_calls(program, scenario, inputs, name, call, str(tmp_path / "count"))
    if count == 0:
        pytest.fail(f"{scenario.tool} makes no {call} on {name}", pytrace=False)
    failed = []
    for when in range(1, count + 1):
        case = scenario_case(scenario, inputs, f"{call} {when} of {count} fails",
                             Inject(name, call, when), status)
        problems = run_case(program, case, str(tmp_path / f"{when}"))
        failed += [f"{case.name}: {problem}" for problem in problems]
    if failed:
        pytest.fail("\n".join(failed), pytrace=False)
