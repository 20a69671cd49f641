#include "platform/signal_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/file_open.h"

namespace platform {

namespace {

// A signal handler reaches nothing but static storage, so what it removes
// lives here and not in the run's objects. A slot is written only while
// signals are held off, and read only by the handler.
struct PendingRemoval {
  volatile std::sig_atomic_t armed = 0;
  int directory = -1;
  dev_t device = 0;
  ino_t node = 0;
  PathBuffer name;
};
PendingRemoval pending[2];
bool handlers_installed = false;

PendingRemoval& slot(Removal which) { return pending[which == Removal::kNewFile ? 0 : 1]; }

// The signals whose default does not end the process: it ignores them, stops
// or goes on; SIGKILL cannot be caught.
constexpr int kNotEnding[] = {SIGCHLD, SIGCONT, SIGURG,  SIGWINCH, SIGSTOP,
                              SIGTSTP, SIGTTIN, SIGTTOU, SIGKILL};

bool ends_the_process(int signal_number) {
  return std::find(std::begin(kNotEnding), std::end(kNotEnding), signal_number) ==
         std::end(kNotEnding);
}

extern "C" void remove_and_end(int signal_number) {
  for (const PendingRemoval& removal : pending) {
    struct ::stat status {};
    if (removal.armed != 0 &&
        ::fstatat(removal.directory, removal.name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        status.st_dev == removal.device && status.st_ino == removal.node) {
      (void)::unlinkat(removal.directory, removal.name, 0);
    }
  }
  // Held off in the handler, the signal arrives again as it returns, with
  // its default.
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  (void)sigaction(signal_number, &by_default, nullptr);
  (void)std::raise(signal_number);
}

// With signals held off.
void install_handlers() {
  if (handlers_installed) return;
  handlers_installed = true;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (!ends_the_process(signal_number)) continue;
    struct sigaction action {};
    // One the system keeps to itself (some real-time ones) fails here.
    if (sigaction(signal_number, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
    action.sa_handler = remove_and_end;
    sigfillset(&action.sa_mask);
    action.sa_flags = 0;
    (void)sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

SignalsHeldOff::SignalsHeldOff() {
  sigset_t every;
  sigfillset(&every);
  (void)sigprocmask(SIG_BLOCK, &every, &before_);
}

SignalsHeldOff::~SignalsHeldOff() { (void)sigprocmask(SIG_SETMASK, &before_, nullptr); }

void remove_on_signal(Removal which, int directory, const char* name, const struct ::stat& status) {
  PendingRemoval& removal = slot(which);
  removal.armed = 0;
  const std::size_t length = std::strlen(name);
  if (length >= sizeof removal.name) return;
  install_handlers();
  removal.directory = directory;
  removal.device = status.st_dev;
  removal.node = status.st_ino;
  std::memcpy(removal.name, name, length + 1);
  removal.armed = 1;
}

void forget_removal_on_signal(Removal which) { slot(which).armed = 0; }

}  // namespace platform
