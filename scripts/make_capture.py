#!/usr/bin/env python3
"""Writes a realistic capture of the node's console displays, N lines long.

    make_capture.py N OUT [--seed S] [--expect RELOAD]

The capture mixes the displays ravlin converts (ARP table, IP routes, the
route list with locked routes, IP address, mode and parameter blocks) with
the other lines a recording holds: prompts and echoes of other commands,
node and user lists (some longer than a capture line, so read in pieces),
banners and blank lines. Lines end in CR LF, as the terminal program records
them. The same N and seed always give the same bytes.

With --expect, the reload file that the capture must convert to is written
as well, built from the fields the generator chose, not by scanning the
lines; the number of records ravlin reads and converts goes to standard
output.
"""

import argparse
import random
import sys

PROMPT = "NODE1:N0CALL-1}"
LONGEST_LINE = 79
LETTERS = "ABCDEFGHIJKLNOQRSTUVWXYZ"  # upper case: never forms a trigger word


def at(*fields):
    """A display line with each (column, text) field starting at its column."""
    text = ""
    for column, field in fields:
        assert len(text) <= column, (text, column)
        text = text.ljust(column) + field
    return text


class Capture:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.draw = self.rng.random
        self.lines = []
        self.converting = set()  # the lines that pass one of ravlin's tests
        self.follow_on = set()  # the values lines, which the translators read
        self.commands = []
        self.parm_number = 1

    # --- fields -----------------------------------------------------------

    # The library's randint and choice cost several calls a number; these
    # take one, which makes a million-line capture several times faster.
    def int(self, low, high):
        return low + int(self.draw() * (high - low + 1))

    def pick(self, items):
        return items[int(self.draw() * len(items))]

    def call(self):
        base = self.pick(["N", "K", "W", "G", "VK", "DL", "F"]) + str(self.int(0, 9))
        base += "".join(self.rng.choices(LETTERS, k=self.int(2, 3)))
        return base + (f"-{self.int(1, 15)}" if self.draw() < 0.6 else "")

    def alias(self):
        return "".join(self.rng.choices(LETTERS, k=self.int(3, 6)))

    def address(self):
        return f"44.{self.int(0, 255)}.{self.int(0, 255)}.{self.int(1, 254)}"

    # --- displays that convert ----------------------------------------------

    def prompt(self, word):
        self.lines.append(f"{PROMPT} {word}")

    def values(self, line):
        self.follow_on.add(len(self.lines))
        self.lines.append(line)

    def converts(self, line):
        self.converting.add(len(self.lines))
        self.lines.append(line)

    def arp_table(self):
        self.prompt("arp")
        self.lines.append("IP Address          Type      Callsign   Port")
        for _ in range(self.int(3, 12)):
            ip, call = self.address(), self.call()
            published = self.draw() < 0.2
            kind = "AX.25" if self.draw() < 0.7 else "Net/Rom"
            call_column = 20 + len(kind) + 3
            fields = [(0, ip)] + ([(18, "P")] if published else [])
            fields += [(20, kind), (call_column, call)]
            port = str(self.int(1, 8)) if kind == "AX.25" or self.draw() < 0.3 else ""
            if port:
                fields.append((call_column + 11, port))
            self.converts(at(*fields))
            mark = "P " if published else ""
            self.commands.append(f"arp {ip} + {mark}{kind} {call} {port}")

    def ip_routes(self):
        self.prompt("ip")
        self.lines.append("Destination     Len   Interface    Gateway")
        for _ in range(self.int(3, 10)):
            # Every prefix length a route can have, host routes as often as
            # before: one draw, so that the rest of the capture stays as it was.
            r = self.draw()
            bits = 32 if r >= 0.6 else 1 + int(r / 0.6 * 31)
            dest = self.address()
            if self.draw() < 0.3:
                gateway = self.address()
                self.converts(at((0, dest), (16, str(bits)), (22, "Net/Rom"), (31, gateway)))
                interface, tail = "N", gateway + " "
            else:
                port = str(self.pick([1, 2, 3, 12]))
                gateway = self.address() if self.draw() < 0.6 else ""
                fields = [(0, dest), (16, str(bits)), (22, "Port"), (27, port)]
                if gateway:
                    fields.append((32, gateway))
                self.converts(at(*fields))
                interface, tail = port[0], gateway + " " if gateway else ""
            length = "" if bits == 32 else f"/{bits}"
            self.commands.append(f"iproute {dest}{length} + {interface} {tail}")

    def route_list(self):
        self.prompt("r")
        self.lines.append("Routes:")
        for i in range(self.int(3, 10)):
            mark = ">" if i == 0 else " "
            port, call = str(self.int(1, 4)), self.call()
            quality = str(self.int(0, 255))
            locked = self.draw() < 0.4
            line = f"{mark} {port} {self.alias()}:{call}".ljust(20) + f" {quality}"
            if locked:
                self.converts(line + " !")
                self.commands.append(f"routes {port} {call} + {quality}")
            else:
                self.lines.append(line)

    def ip_address(self):
        self.prompt("ipaddr")
        ip = self.address()
        self.converts(f"{PROMPT} My IP address: {ip}")
        self.commands.append(f"ipaddress {ip}")

    def mode(self):
        self.converts(f"{PROMPT} mode")
        settings = " ".join(str(self.int(0, 9)) for _ in range(self.int(2, 5)))
        self.values(f"{PROMPT} {settings}")
        self.commands.append(f"mode {settings}")

    def parms(self):
        # The echo of the operator's command holds "parm": it starts the block.
        self.converts(f"{PROMPT} parms")
        first = [str(self.pick([0, 1, 2, 3, 6, 60, 180, 300, 400])) for _ in range(7)]
        second = [str(self.int(0, 99)) for _ in range(self.int(3, 8))]
        self.values(f"{PROMPT} " + " ".join(first))
        self.values("  " + " ".join(second))
        for value in first + second:
            self.commands.append(f"mode  / {self.parm_number} {value}")
            self.parm_number += 1

    # --- the rest of a recording ------------------------------------------

    def other(self):
        kind = self.int(0, 7)
        if kind == 0:
            self.prompt(self.pick(["nodes", "users", "info", "links", "stats", "bye"]))
        elif kind == 1:
            entries = "  ".join(f"{self.alias()}:{self.call()}".ljust(16) for _ in range(self.int(2, 7)))
            self.lines.append(entries.rstrip())
        elif kind == 2:
            self.lines.append(f"Circuit {self.call()} <--> {self.alias()}:{self.call()}  "
                              f"{self.int(0, 9999)} frames")
        elif kind == 3:
            self.lines.append(f"Uptime {self.int(0, 99)}d {self.int(0, 23):02}:"
                              f"{self.int(0, 59):02}  Buffers {self.int(100, 900)}")
        elif kind == 4:
            self.lines.append(f"*** connected to {self.alias()}:{self.call()}")
        elif kind == 5:
            self.lines.append("")
        elif kind == 6:
            self.lines.append(f"Welcome to {self.alias()}, type ? for help")
        else:
            self.lines.append(f"Heard: {self.call()} {self.call()} {self.call()}  "
                              f"last {self.int(0, 59)} min ago")

    def build(self, count):
        displays = [self.arp_table, self.ip_routes, self.route_list, self.ip_address,
                    self.mode, self.parms]
        while len(self.lines) < count:
            mark = (len(self.lines), len(self.commands), self.parm_number)
            if self.draw() < 0.5:
                self.pick(displays)()
            else:
                self.other()
            if len(self.lines) > count:
                # The display does not fit: the capture ends in other lines,
                # never in a mode or parm line without its values.
                del self.lines[mark[0]:]
                del self.commands[mark[1]:]
                self.converting = {i for i in self.converting if i < mark[0]}
                self.follow_on = {i for i in self.follow_on if i < mark[0]}
                self.parm_number = mark[2]
                while len(self.lines) < count:
                    self.other()
                del self.lines[count:]
        for number, line in enumerate(self.lines):
            check(line, number in self.converting)

    def records_read(self):
        # The main loop reads a line in pieces of at most 79 characters, its
        # LF counted; it does not count the values lines.
        return sum(len(line) // LONGEST_LINE + 1 for number, line in enumerate(self.lines)
                   if number not in self.follow_on)


def pieces(line):
    text = line + "\n"
    return [text[i:i + LONGEST_LINE] for i in range(0, len(text), LONGEST_LINE)]


# The converter's tests of a line, as this model knows the node's displays:
# a word at a column, or a word anywhere in the line.
COLUMN_WORDS = [(20, "AX.25"), (20, "Net/Rom"), (22, "Net/Rom"), (22, "Port")]
ANYWHERE_WORDS = ["!", "My IP address", "mode", "parm"]
# The bytes without which no line passes any of them: the first of each word.
TRIGGER_BYTES = bytes(sorted({ord(word[0]) for _, word in COLUMN_WORDS} |
                             {ord(word[0]) for word in ANYWHERE_WORDS}))


def passes_a_test(piece):
    return (any(piece[column:column + len(word)] == word for column, word in COLUMN_WORDS) or
            any(word in piece for word in ANYWHERE_WORDS))


def check(line, converting):
    """Only the lines the expected commands were made for may pass one of
    the converter's tests, and each of them in one piece; otherwise the
    expected reload file would be wrong."""
    if converting:
        assert len(line) < LONGEST_LINE and passes_a_test(line), line
    else:
        assert not any(passes_a_test(piece) for piece in pieces(line)), line


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("count", type=int, help="lines in the capture")
    parser.add_argument("out", help="the capture file to write")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--expect", metavar="RELOAD", help="also write the expected reload file")
    options = parser.parse_args()
    capture = Capture(options.seed)
    capture.build(options.count)
    with open(options.out, "wb") as f:
        f.write(capture_bytes(capture))
    if options.expect:
        with open(options.expect, "wb") as f:
            f.write(reload_bytes(capture))
        print(f"{capture.records_read()} records read, {len(capture.commands)} records converted.")
    return 0


def capture_bytes(capture):
    return "".join(line + "\r\n" for line in capture.lines).encode("ascii")


def reload_bytes(capture):
    return "".join(command + "\r\n" for command in capture.commands).encode("ascii")


def generate(count, seed=1):
    """The capture's bytes, the expected reload file's bytes, and the two
    counts of the summary line."""
    capture = Capture(seed)
    capture.build(count)
    return (capture_bytes(capture), reload_bytes(capture),
            capture.records_read(), len(capture.commands))


if __name__ == "__main__":
    sys.exit(main())
