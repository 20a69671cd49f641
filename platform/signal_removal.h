#pragma once

namespace platform {

// A file that the run is making and that a signal ending the run must not
// leave behind: the new file that is to replace an output, until it has.
// One at a time; a second call names another file in place of the first.
// The signals are those that end a run from outside it: a hang-up, an
// interrupt, a termination, a quit, and a file grown past the size limit.
void remove_on_signal(const char* path);

// The file named to remove_on_signal() is no longer the run's to remove: it
// has taken its place, or has been removed already.
void forget_removal_on_signal();

}  // namespace platform
