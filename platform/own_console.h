#pragma once

#ifdef _WIN32
namespace platform {

// A program started from Explorer (a double-click, a shortcut, a file
// dropped on it) gets a console window of its own, which closes the moment
// the program ends, before anyone can read what it printed.

// True when this program is the only one on its console, and reads and
// writes that console itself: not a run whose streams whatever started it
// took in hand, which waits for nobody.
bool alone_on_console();

// Tells how the program `path` (its argv[0]) is run from a console, in two
// lines after what the run printed, and waits for a key.
void hold_console(const wchar_t* path);

}  // namespace platform
#endif
