#include "platform/signal_removal.h"

#include <csignal>
#include <cstring>

#include "platform/file_open.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32
// A console program on Windows is not ended by a POSIX signal that it could
// catch on its own thread; a run stopped from outside may leave the new file
// behind there, under its name beside the output.
void remove_on_signal(const char*) {}
void forget_removal_on_signal() {}
#else
namespace {

// A signal handler reaches nothing but static storage, so the name of the
// file lives here and not in the run's objects. It is written only while no
// handler can read it (the signals are blocked), and read only by the
// handler.
PathBuffer pending_removal;
volatile std::sig_atomic_t removal_pending = 0;

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ};

extern "C" void remove_and_end(int signal_number) {
  if (removal_pending != 0) (void)::unlink(pending_removal);
  // The run then ends as the signal would have ended it, so that whoever
  // started it sees the signal.
  (void)std::signal(signal_number, SIG_DFL);
  (void)std::raise(signal_number);
}

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kEndingSignals) sigaddset(&set, signal_number);
  return set;
}

}  // namespace

void remove_on_signal(const char* path) {
  const sigset_t blocked = ending_signals();
  sigset_t before;
  (void)sigprocmask(SIG_BLOCK, &blocked, &before);
  std::strncpy(pending_removal, path, sizeof pending_removal - 1);
  pending_removal[sizeof pending_removal - 1] = '\0';
  removal_pending = 1;
  for (int signal_number : kEndingSignals) {
    struct sigaction action {};
    (void)sigaction(signal_number, nullptr, &action);
    // A signal the run was started with ignored stays ignored: whoever
    // started it meant it to run on.
    if (action.sa_handler == SIG_IGN) continue;
    action.sa_handler = remove_and_end;
    action.sa_mask = blocked;
    action.sa_flags = 0;
    (void)sigaction(signal_number, &action, nullptr);
  }
  (void)sigprocmask(SIG_SETMASK, &before, nullptr);
}

void forget_removal_on_signal() { removal_pending = 0; }
#endif

}  // namespace platform
