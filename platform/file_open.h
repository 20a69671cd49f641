#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/file_identity.h"

namespace platform {

// Files as the tools open them: by the name the operator gave, which the
// system resolves, following its links and applying every protection it
// gives them (permissions at every step, the links it refuses to follow in a
// directory others may write, its limit on links), as it does for any other
// program. Always binary underneath: the text rules are the streams' own, so
// that every host reads and writes the same bytes. On POSIX a file never
// lands on descriptor 0, 1 or 2: with a standard stream closed, the next
// file opened would otherwise become standard input, output or error, and a
// trace meant for the console would go into it. Null when the file cannot be
// opened.

// The longest path a tool makes, its NUL included.
inline constexpr std::size_t kPathSize = 4096;
using PathBuffer = char[kPathSize];

std::FILE* open_for_reading(const char* path);

// Whether the file open_for_writing() opened was there before, or is the
// run's own: made by the name given, which is then the run's own too, or
// where that name, a link that led nowhere, leads.
enum class Origin { kExisting, kCreated, kCreatedWhereLinked };

struct OpenedForWriting {
  std::FILE* file = nullptr;
  Origin origin = Origin::kExisting;
};

// Opens `path` for writing, creating the file if there is none (where the
// name is a link that leads nowhere, where the link leads, as the system
// follows it), but leaves the bytes of an existing file as they are, so that
// the caller can first make sure that it is none of the files it reads, and
// that the run is going to write it at all; empty_file() then empties it. A
// new file gets what the system gives any new file there: the permission
// bits the file mode mask leaves, or those of the directory's default
// access control list.
OpenedForWriting open_for_writing(const char* path);

// Removes the file `path`, by that name.
void remove_file(const char* path);

// Empties a file that open_for_writing() opened, known as `identity`;
// false if that fails. A device or a FIFO has nothing to empty.
bool empty_file(std::FILE* file, const FileIdentity& identity);

// Writes what the file holds through to its disk: false if the disk reports
// an error, where the data would be lost.
bool sync_file(std::FILE* file);

}  // namespace platform
