#pragma once

#include <cstdint>
#include <cstdio>

struct stat;

namespace platform {

// Which file a name or an open stream leads to, so that a tool can make
// sure it never writes into a file it reads: on POSIX the device and file
// number that stat gives, whatever the kind of file (a regular file, a
// device node, a FIFO), and for a device node the device it names; on
// Windows the volume serial number and file index of a file on a disk. A
// console, a device such as NUL or a pipe tells no identity there: it is
// known as the kind it is, and the same file as none.
class FileIdentity {
 public:
  FileIdentity() = default;

  // The file `path` leads to now; unknown when it cannot be looked up (it
  // does not exist, say). Never opens it for its data, so a FIFO cannot
  // block here, and never a device on Windows.
  static FileIdentity of_name(const char* path);
  // The file open as `descriptor`, or as `file`; unknown when it is not
  // open.
  static FileIdentity of_descriptor(int descriptor);
  static FileIdentity of_file(std::FILE* file);

  bool known() const { return known_; }
  // A terminal or a device like /dev/null: what is written there is never
  // read back from it.
  bool is_character_device() const {
    return kind_ == Kind::kCharacterDevice || kind_ == Kind::kConsole;
  }
  // A console of Windows (CON, CONIN$, CONOUT$): never an output, which
  // would scroll off the screen. Elsewhere a terminal is a character device
  // like any other.
  bool is_console() const { return kind_ == Kind::kConsole; }
  // A file that holds data of its own, which emptying it loses.
  bool is_regular_file() const { return kind_ == Kind::kRegularFile; }
  // How many names the file has in its file system: 0 for one removed while
  // open, more than 1 where hard links show it under other names too.
  std::uint64_t names() const { return names_; }

  // Both known and the same file: the same node, or two nodes of one
  // device (what is written through one is read through the other).
  bool operator==(const FileIdentity& other) const {
    if (!known_ || !other.known_ || !numbered_ || !other.numbered_) return false;
    if (device_ == other.device_ && number_ == other.number_) return true;
    return kind_ == other.kind_ &&
           (kind_ == Kind::kBlockDevice || kind_ == Kind::kCharacterDevice) &&
           named_device_ == other.named_device_;
  }

  // The file that `status` (from stat, fstat or fstatat) describes: on
  // POSIX hosts.
  static FileIdentity of_status(const struct ::stat& status);

 private:
  enum class Kind { kRegularFile, kCharacterDevice, kConsole, kBlockDevice, kOther };

  // The file open as `handle`: on Windows.
  static FileIdentity of_handle(void* handle);
  // Known, without an identity.
  explicit FileIdentity(Kind kind) : known_(true), numbered_(false), kind_(kind) {}
  FileIdentity(Kind kind, std::uint64_t device, std::uint64_t number, std::uint64_t named_device,
               std::uint64_t names)
      : known_(true),
        kind_(kind),
        device_(device),
        number_(number),
        named_device_(named_device),
        names_(names) {}

  bool known_ = false;
  bool numbered_ = true;  // the numbers below tell which file it is
  Kind kind_ = Kind::kOther;
  // The file system the node is on, and the node's number there.
  std::uint64_t device_ = 0;
  std::uint64_t number_ = 0;
  // The device a device node names.
  std::uint64_t named_device_ = 0;
  std::uint64_t names_ = 0;
};

// True when both names lead to one file: the same string, another spelling
// of its path, a link to it, a device reached under two names or through two
// nodes; for a file that does not exist yet, two names that would create it
// in one place (same_place()). Looks the names up without opening them.
bool same_file(const char* a, const char* b);

// True when the names `a` and `b` of two files that do not exist (yet) lead
// to one place, which creating either of them would make one file: the same
// last part in the same directory, the directories looked up as the system
// resolves them.
bool same_place(const char* a, const char* b);

// True when writing to the stream open as `written` would change the input
// `read`: the same file, other than a character device.
bool feeds_back(const FileIdentity& written, const FileIdentity& read);

}  // namespace platform
