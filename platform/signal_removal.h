#pragma once

#include <sys/stat.h>

#include <csignal>

// The files that a run is making and that a signal ending the run must not
// leave behind: the new file that is to replace an output, until it has,
// and an output that the run created only to replace it. The signals are
// every one whose default would end the process, but for those the run was
// started with ignored: whoever started it meant it to run on through them.
// The handler removes each file by its name in its directory, only while
// that name still leads to the file, and then ends the run as the signal
// would have, so that whoever started it sees the signal. A POSIX piece:
// Windows ends a console program without a signal it could catch.

namespace platform {

// Holds off every signal for the steps that must not be split by one: the
// making of a file and the arming of its removal, the disarming and the
// rename that puts the file in its place. A signal sent meanwhile arrives
// when the object goes.
class SignalsHeldOff {
 public:
  SignalsHeldOff();
  ~SignalsHeldOff();
  SignalsHeldOff(const SignalsHeldOff&) = delete;
  SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;

 private:
  sigset_t before_;
};

// The two files a signal may find the run making.
enum class Removal { kNewFile, kCreatedOutput };

// From now on, a signal that ends the run first removes the file `name` in
// the directory open as `directory`, while it is still the file that
// `status` (its fstat) describes. Called with signals held off, in the steps
// that made the file, so that no signal finds the file made and its removal
// not armed.
void remove_on_signal(Removal which, int directory, const char* name, const struct ::stat& status);

// The file is no longer the run's to remove: it is about to take its place,
// or has been removed already.
void forget_removal_on_signal(Removal which);

}  // namespace platform
