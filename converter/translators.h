#pragma once

#include "converter/exit_status.h"

namespace converter {

// Each translator turns the line in the line buffer into one node command in
// the command buffer, ready for emit_command(). Those that can fail return
// the status that ends the run, or kSuccess.

// An ARP table line: "arp <address> + [P ]<type> <callsign> [<field>]".
void translate_arp();

// An IP route line: "iproute <destination>[/<bits>] + <interface> [<gateway> ]".
// Reads port_flag to tell a "Port" line from a "Net/Rom" line.
void translate_iproute();

// A locked NET/ROM route line: "routes <port> <callsign> + <quality>".
ExitStatus translate_routes();

// The node's "My IP address" line: "ipaddress <address>".
void translate_ipaddress();

// The line after a "mode" line: "mode <settings>".
ExitStatus translate_mode();

// The two lines after a "parm" line; writes one numbered command per value
// itself, through emit_parm_values().
ExitStatus translate_parms();

// Writes one "mode  / <number> <value>" command for each value of the line
// from the scan position on.
void emit_parm_values();

void reset_parm_number();

}  // namespace converter
