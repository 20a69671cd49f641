#pragma once

#include <cstdint>
#include <cstdio>

struct stat;

namespace platform {

// Which file a name or an open stream leads to, so that a tool can make
// sure it never writes into a file it reads: on POSIX the device and file
// number that stat gives, whatever the kind of file (a regular file, a
// device node, a FIFO). On Windows no identity is known (see same_file()).
class FileIdentity {
 public:
  FileIdentity() = default;

  // The file `path` leads to now; unknown when it cannot be looked up (it
  // does not exist, say). Never opens it, so a FIFO cannot block here.
  static FileIdentity of_name(const char* path);
  // The file open as `descriptor`, or as `file`; unknown when it is not
  // open.
  static FileIdentity of_descriptor(int descriptor);
  static FileIdentity of_file(std::FILE* file);

  bool known() const { return known_; }
  // A terminal or a device like /dev/null: what is written there is never
  // read back from it.
  bool is_character_device() const { return character_device_; }
  // A file that holds data of its own, which emptying it loses.
  bool is_regular_file() const { return regular_file_; }

  // Both known and the same file.
  bool operator==(const FileIdentity& other) const {
    return known_ && other.known_ && device_ == other.device_ && number_ == other.number_;
  }

 private:
  static FileIdentity from_status(const struct ::stat& status);
  FileIdentity(bool character_device, bool regular_file, std::uint64_t device, std::uint64_t number)
      : known_(true),
        character_device_(character_device),
        regular_file_(regular_file),
        device_(device),
        number_(number) {}

  bool known_ = false;
  bool character_device_ = false;
  bool regular_file_ = false;
  std::uint64_t device_ = 0;
  std::uint64_t number_ = 0;
};

// True when both names lead to one file: the same string (whether or not
// the file exists yet), another spelling of its path, a link to it, a device
// node reached under two names. Looks the names up without opening them.
bool same_file(const char* a, const char* b);

// True when writing to the stream open as `written` would change the input
// `read`: the same file, other than a character device.
bool feeds_back(const FileIdentity& written, const FileIdentity& read);

}  // namespace platform
