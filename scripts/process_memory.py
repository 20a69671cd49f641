"""The memory of a process and all below it, as Linux accounts for it.

    descendants(pid) -> [pid, and every process below it]
    memory_kib(pids) -> the proportional set sizes of `pids`, summed, in KiB

The page's benchmark (bench/page) and its browser tests read the memory of
the browser that chromedriver started this way: a browser is many
processes, which share much of their memory, so each counts its share.
"""

import os


def descendants(pid: int) -> list:
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, queue = [], [pid]
    while queue:
        current = queue.pop()
        found.append(current)
        queue.extend(children.get(current, []))
    return found


def memory_kib(pids: list) -> int:
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
                        break
        except OSError:
            pass
    return total
