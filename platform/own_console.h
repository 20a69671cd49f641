#pragma once

// A Windows piece, for the Windows entry point alone.

namespace platform {

// A program double-clicked in Explorer gets a console window of its own,
// which closes the moment the program ends, before anyone can read the
// usage it printed for want of file names.

// True when this program was started so: with no arguments (`argc` is 1),
// the only program on a console window of its own that is not hidden, and
// reading and writing that console itself. A program given its files (one
// dropped on it, a scheduled task), started with its streams in hand or in
// a hidden window waits for nobody.
bool double_clicked(int argc);

// Tells how the program `path` (its argv[0]) is run from a console, in two
// lines after what the run printed, and waits for a key.
void hold_console(const wchar_t* path);

}  // namespace platform
