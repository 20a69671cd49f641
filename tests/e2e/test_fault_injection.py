"""Fails each call that the tools make on their files, one at a time, and
checks that every such run ends with the status that reports the fault,
leaves every input as it was, and costs the operator no earlier output.

For each fault below, a first run under strace counts the calls of its kind
on its file; then one run for each of them has that call fail with EIO
(strace's fault injection) and is checked as a case of the end-to-end
tables is, with what the run may leave of its output. A failed close of an
input loses nothing, so its status is not checked; its inputs are.
"""

import dataclasses
import os
import subprocess
from typing import Callable, Optional

import pytest

from scripts import image_part2
from tests.support.build import Build
from tests.support.case import Case, Inject, Trace
from tests.support.conditions import under_strace
from tests.support.inputs import dos
from tests.support.runner import run_case
from tests.support.setups import no_new_file_left

ANY_STATUS = tuple(range(256))
# The reader's and the writer's blocks, in which a fault strikes.
BLOCK = 64 * 1024


def ravlin_inputs(build) -> dict:
    arp = "44.1.2.3            AX.25   N0CALL-1   1"
    block = (f"NODE1:N0CALL-1}} Routes:\n{arp}\n> 1 NODE1:N0CALL-2   200 !\n"
             "mode\nNODE1:N0CALL-1} 1 0 4\nparm\nNODE1:N0CALL-1} 300 6\n  1 0\n")
    # Several read blocks and several buffers of commands, and a reload file
    # of an earlier run.
    return {"cap.txt": dos(block * 2000), "reload.txt": b"arp 44.9.9.9 + AX.25 EARLIER\r\n"}


def quidor_inputs(build) -> dict:
    image = image_part2.synthetic_image(image_part2.LONGEST_IMAGE, build.image_sum, 5)
    return {"img": image, "help.txt": dos("Type ? for the list of commands.\n" * 20),
            "out": b"the new image of an earlier run"}


def tesmark_inputs(build) -> dict:
    return {"params.txt": dos("Alias=HILL\n" * 5000 + "Password=abc\n")}


@dataclasses.dataclass
class Fault:
    # The file of the run whose calls fail, the status that reports it (None
    # where a failure loses nothing, so any status will do), and the kinds
    # of call.
    file: str
    status: Optional[int]
    calls: tuple


@dataclasses.dataclass
class Scenario:
    tool: str
    args: list
    # The input files of a run, by name, for the build under test.
    inputs: Callable[[Build], dict]
    faults: list
    # The file the run writes.
    output: Optional[str] = None
    # What that file may hold after a fault: a function of the build, the
    # inputs, what a run without faults writes there, the fault, the call
    # that failed, which of its kind it was (`when`) and a work directory,
    # that gives the check of the bytes found (a function that returns a
    # complaint or None).
    output_check: Optional[Callable] = None
    # Standard output goes to this file of the case, so that its writes can
    # fail too.
    stdout_file: Optional[str] = None


def anything(_):
    return None


def run_alone(build, tool: str, args: list, files: dict, work: str) -> dict:
    """The files that a run of `tool` without faults leaves in `work`."""
    os.makedirs(work)
    for name, data in files.items():
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    subprocess.run(build.command(tool) + [a.replace("{dir}", work) for a in args], cwd=work,
                   stdin=subprocess.DEVNULL, capture_output=True, env=environment(), timeout=120)
    left = {}
    for name in os.listdir(work):
        with open(os.path.join(work, name), "rb") as f:
            left[name] = f.read()
    return left


def environment() -> dict:
    env = dict(os.environ)
    env.pop("QUIDOR_IMAGE_SUM", None)
    return env


def ravlin_reload(build, inputs, fault_free, fault, call, when, work):
    """The reload file after a fault: an earlier one as it was when the
    capture could not be read at all; after a later read fault, the commands
    of the lines read whole before it, and not one more; after a write
    fault, the commands up to the block that failed, and none after it."""
    earlier = inputs["reload.txt"]
    capture = inputs["cap.txt"]
    if fault.status == 1:
        return lambda found: None if found == earlier else "the earlier reload file changed"
    if fault.file == "cap.txt" and call == "read":
        if when == 1:
            return lambda found: None if found == earlier else "the earlier reload file changed"
        # Every read but the last brings a whole block.
        read = capture[:(when - 1) * BLOCK]
        whole = read[:read.rfind(b"\n") + 1]
        expected = run_alone(build, "ravlin", ["cap.txt", "reload.txt"],
                             {"cap.txt": whole}, work)["reload.txt"]

        def stops_at_the_fault(found):
            if found == expected:
                return None
            return (f"{len(found)} bytes of commands, where the lines read whole before the "
                    f"fault give {len(expected)}")
        return stops_at_the_fault

    def prefix_of_the_full_one(found):
        if not fault_free.startswith(found):
            return "not a prefix of the reload file a run without faults writes"
        if fault.file == "reload.txt" and call == "write" and len(found) > (when - 1) * BLOCK:
            return f"{len(found)} bytes, more than the {when - 1} blocks before the fault"
        return None
    return prefix_of_the_full_one


def quidor_output(build, inputs, fault_free, fault, call, when, work):
    """The new image after a fault: a run that fails leaves the earlier one
    as it was; one that succeeds all the same (a failed close of an input)
    has replaced it whole."""
    earlier = inputs["out"]

    def as_it_was_or_whole(found):
        if found == earlier or (fault.status is None and found == fault_free):
            return None
        return f"{len(found)} bytes, neither the earlier image nor the new one"
    return as_it_was_or_whole


SCENARIOS = [
    Scenario("ravlin", ["cap.txt", "reload.txt"], ravlin_inputs,
             [Fault("cap.txt", 3, ("read",)), Fault("cap.txt", None, ("close",)),
              Fault("reload.txt", 3, ("write", "close")),
              # Right after the reload file is opened.
              Fault("reload.txt", 1, ("fcntl", "newfstatat"))],
             output="reload.txt", output_check=ravlin_reload),
    # A failed code area write also fails the help text step: 8 in the end.
    # The new image is made, looked up and renamed by its name in the
    # output's directory, held open: those are calls on the directory (".").
    Scenario("quidor", ["img", "out", "help.txt"], quidor_inputs,
             [Fault("img", 6, ("read",)), Fault("img", None, ("close",)),
              Fault("help.txt", 8, ("read",)), Fault("help.txt", None, ("close",)),
              Fault("out", 4, ("fcntl",)), Fault("out", None, ("close",)),
              Fault(".out.new", 8, ("write", "fsync", "close")),
              Fault(".out.new", 4, ("fcntl", "newfstatat")),
              Fault(".", 8, ("renameat",)), Fault(".", None, ("openat", "newfstatat"))],
             output="out", output_check=quidor_output),
    # Standard output is never closed; the exit flushes it.
    Scenario("tesmark", ["params.txt", "Node"], tesmark_inputs,
             [Fault("params.txt", 3, ("read",)), Fault("params.txt", None, ("close",)),
              Fault("table.txt", 5, ("write",))],
             stdout_file="table.txt"),
]

FAULTS = [pytest.param(scenario, fault, call, id=f"{scenario.tool} {call} on {fault.file}")
          for scenario in SCENARIOS for fault in scenario.faults for call in fault.calls]


def scenario_case(scenario, inputs, name, inject, status, output=anything, after=None) -> Case:
    """A run of the scenario with `inject`; its inputs, but its output, must
    come out unchanged."""
    outputs = {scenario.output: output} if scenario.output else {}
    if scenario.stdout_file:
        outputs[scenario.stdout_file] = anything
    return Case(name, scenario.args, files=inputs, stdout=anything, stderr=anything,
                status=status, outputs=outputs, append_stdout_to=scenario.stdout_file,
                env={"QUIDOR_IMAGE_SUM": None}, inject=inject,
                after=after or no_new_file_left)


def count_calls(program, scenario, inputs, file, call, work) -> int:
    """How many `call`s the program makes on `file` in a run without
    faults."""
    counted = []

    def count(work):
        with open(os.path.join(work, "strace.log"), encoding="latin-1") as f:
            counted.append(sum(1 for line in f if line.startswith(call + "(")))

    case = scenario_case(scenario, inputs, "without faults", Trace(file, (call,), "strace.log"),
                         ANY_STATUS, after=count)
    problems = run_case(program, case, work)
    if problems:
        pytest.fail("the run without faults went wrong:\n" + "\n".join(problems), pytrace=False)
    return counted[0]


@pytest.mark.parametrize("scenario, fault, call", FAULTS)
def test_each_failed_call_is_reported(scenario, fault, call, build, tmp_path):
    if under_strace(build):
        pytest.skip(under_strace(build))
    program = build.command(scenario.tool)
    inputs = scenario.inputs(build)
    status = ANY_STATUS if fault.status is None else fault.status
    count = count_calls(program, scenario, inputs, fault.file, call, str(tmp_path / "count"))
    if count == 0:
        pytest.fail(f"{scenario.tool} makes no {call} on {fault.file}", pytrace=False)
    fault_free = None
    if scenario.output_check:
        given = {name: data for name, data in inputs.items() if name != scenario.output}
        fault_free = run_alone(build, scenario.tool, scenario.args, given,
                               str(tmp_path / "fault-free"))[scenario.output]
    failed = []
    for when in range(1, count + 1):
        output = anything
        if scenario.output_check:
            output = scenario.output_check(build, inputs, fault_free, fault, call, when,
                                           str(tmp_path / f"alone {when}"))
        case = scenario_case(scenario, inputs, f"{call} {when} of {count} fails",
                             Inject(fault.file, call, when), status, output)
        problems = run_case(program, case, str(tmp_path / f"{when}"))
        failed += [f"{case.name}: {problem}" for problem in problems]
    if failed:
        pytest.fail("\n".join(failed), pytrace=False)


def test_every_tool_has_its_faults(build):
    """Every registered tool is given to this test (tests/CMakeLists.txt):
    one without a scenario above would go untried."""
    missing = sorted(set(build.programs) - {scenario.tool for scenario in SCENARIOS})
    if missing:
        pytest.fail(f"no fault scenario for {missing}: add one to SCENARIOS", pytrace=False)
