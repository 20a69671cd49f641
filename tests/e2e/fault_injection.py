#!/usr/bin/env python3
"""Fails each read, write and close that the tools make on their files, one
at a time, and checks that every such run ends with the status that
reports the fault and leaves every input as it was.

    fault_injection.py --ravlin PATH --quidor PATH --tesmark PATH
                       --set image_sum=N

For each scenario below, a first run under strace counts the calls the
program makes on each of its files; then, for every call K of every kind,
one run has that call fail with EIO (strace's fault injection) and is
checked like a case of the end-to-end tables. A failed close of an input
loses nothing, so its status is not checked; its inputs are.
"""

import argparse
import dataclasses
import os
import shutil
import sys

from harness import Case, Inject, Trace, checked, dos

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts"))
import image_part2  # noqa: E402

CALLS = ("read", "write", "close")


@dataclasses.dataclass
class Scenario:
    name: str
    tool: str
    args: list
    files: dict
    # For each file the program uses, the status that reports a failed read
    # or write of it, or a failed close of an output.
    statuses: dict
    # Standard output goes to this file of the case, so that its writes can
    # fail too.
    stdout_file: str = None


def anything(_):
    return None


def scenario_case(scenario: Scenario, name: str, inject, status, after=None) -> Case:
    """A run of the scenario with `inject` on its file `name`; its inputs must
    come out unchanged."""
    return Case(name, scenario.args, files=scenario.files, stdout=anything, stderr=anything,
                status=status,
                outputs={out: anything for out in scenario.statuses if out not in scenario.files},
                append_stdout_to=scenario.stdout_file, env={"QUIDOR_IMAGE_SUM": None},
                inject=inject, after=after)


def count_calls(program: list, scenario: Scenario, name: str) -> dict:
    """How many of each call the program makes on the file `name` in a run
    without faults."""
    counts = {}

    def count(work):
        with open(os.path.join(work, "strace.log"), encoding="latin-1") as f:
            lines = f.read().splitlines()
        counts.update({call: sum(1 for line in lines if line.startswith(call + "("))
                       for call in CALLS})
        return None

    case = scenario_case(scenario, f"{scenario.name}: the calls on {name}",
                         Trace(name, CALLS, "strace.log"), tuple(range(256)), after=count)
    if not checked(program, case):
        raise SystemExit(f"{case.name}: the run without faults went wrong")
    return counts


def scenarios(image_sum: int) -> list:
    arp = "44.1.2.3            AX.25   N0CALL-1   1"
    block = (f"NODE1:N0CALL-1}} Routes:\n{arp}\n> 1 NODE1:N0CALL-2   200 !\n"
             "mode\nNODE1:N0CALL-1} 1 0 4\nparm\nNODE1:N0CALL-1} 300 6\n  1 0\n")
    # Several read blocks and several buffers of commands.
    capture = dos(block * 2000)
    image = image_part2.synthetic_image(image_part2.LONGEST_IMAGE, image_sum, 5)
    help_text = dos("Type ? for the list of commands.\n" * 20)
    return [
        Scenario("ravlin", "ravlin", ["cap.txt", "reload.txt"], {"cap.txt": capture},
                 {"cap.txt": 3, "reload.txt": 3}),
        # A failed code area write also fails the help text step: 8 in the end.
        Scenario("quidor", "quidor", ["img", "out", "help.txt"],
                 {"img": image, "help.txt": help_text}, {"img": 6, "help.txt": 8, "out": 8}),
        Scenario("tesmark", "tesmark", ["params.txt", "Node"],
                 {"params.txt": dos("Alias=HILL\n" * 5000 + "Password=abc\n")},
                 {"params.txt": 3, "table.txt": 5}, stdout_file="table.txt"),
    ]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for tool in ("ravlin", "quidor", "tesmark"):
        parser.add_argument(f"--{tool}", required=True)
    parser.add_argument("--set", action="append", default=[], metavar="KEY=VALUE")
    options = parser.parse_args()
    settings = dict(item.split("=", 1) for item in options.set)
    if shutil.which("strace") is None:
        print("strace is missing: apt-get install strace")
        return 1

    runs = failed = 0
    for scenario in scenarios(image_part2.parse_sum(settings["image_sum"])):
        program = [os.path.abspath(getattr(options, scenario.tool))]
        for name, owed in scenario.statuses.items():
            counts = count_calls(program, scenario, name)
            for call, count in counts.items():
                is_input = name in scenario.files
                expected = None if call == "close" and is_input else owed
                for when in range(1, count + 1):
                    case = scenario_case(
                        scenario, f"{scenario.name}: {call} {when} of {count} on {name} fails",
                        Inject(name, call, when),
                        expected if expected is not None else tuple(range(256)))
                    runs += 1
                    if not checked(program, case):
                        failed += 1
            print(f"{scenario.name}: {name}: " + ", ".join(f"{counts[c]} {c}" for c in CALLS))
    print(f"{runs} runs with a fault, {failed} failed")
    return 1 if failed or runs == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
