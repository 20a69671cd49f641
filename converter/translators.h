#pragma once

#include <optional>

#include "converter/command.h"
#include "converter/command_words.h"
#include "converter/line.h"
#include "converter/parm_number.h"
#include "converter/scan.h"

namespace converter {

// Each translator turns the line it is given into one node command, built
// in the Command::kRoom bytes at `place`, ready to be written: its length
// tells where it ends (finish() ends its text there for a writer that needs
// that). None changes the line, and none reads or writes a file: the
// conversion reads the values lines of a "mode" or "parm" line and hands
// them over. Which line goes to which translator is the table in
// line_classifier.h. The end-to-end tests hold these commands to an
// independent model of the node's displays, the capture generator
// scripts/make_capture.py, which builds each command from the fields it
// chose: a changed command changes it too.

// An ARP table line: "arp <address> + [P ]<type> <callsign> [<field>]".
Command translate_arp(const Line& line, char* place);

// An IP route line: "iproute <destination>[/<bits>] + <interface> [<gateway> ]".
// The interface is the N of the word Net/Rom, or the first character of the
// port field after the word Port.
enum class RouteInterface { kNetRom, kPort };
Command translate_iproute(const Line& line, RouteInterface interface, char* place);

// A locked NET/ROM route line: "routes <port> <callsign> + <quality>".
// No command for a line without the ":" before its call sign.
std::optional<Command> translate_routes(const Line& line, char* place);

// The node's "My IP address" line: "ipaddress <address>".
Command translate_ipaddress(const Line& line, char* place);

// The values line of a "mode" line: "mode <settings>".
Command translate_mode(const Line& values, char* place);

// The values of a "parm" line's two values lines, one command each:
// "mode  / <number> <value>", numbered on through the whole capture. Where
// the values of a line start: after the prompt on the first, from column 0
// on the second.
Scan first_parm_values(const Line& values);
Scan second_parm_values(const Line& values);
// Builds the command of the next value that `values` holds, numbered
// `number`, which then counts on; no command when the line has no more.
std::optional<Command> translate_parm_value(Scan& values, ParmNumber& number, char* place);

}  // namespace converter
