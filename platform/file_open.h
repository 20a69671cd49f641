#pragma once

#include <cstddef>
#include <cstdio>

#include "platform/file_identity.h"

namespace platform {

// Files as the tools open them. Always binary underneath: the text rules
// are the streams' own, so that every host reads and writes the same bytes.
// On POSIX a file never lands on descriptor 0, 1 or 2: with a standard
// stream closed, the next file opened would otherwise become standard
// input, output or error, and a trace meant for the console would go into
// it. Null when the file cannot be opened.

// The longest path a tool follows or makes, its NUL included.
inline constexpr std::size_t kPathSize = 4096;
using PathBuffer = char[kPathSize];

std::FILE* open_for_reading(const char* path);

// The file that writing to `path` reaches, existing or not: `path` with
// every symbolic link of its last part followed, as an open for writing
// follows them (a link that leads nowhere leads to the file it names). False
// when that is longer than kPathSize or the links go round in a circle.
bool follow_links(const char* path, PathBuffer& followed);

// True when there is no file at `path` (links followed) at all, not merely
// one that cannot be looked at.
bool no_file_at(const char* path);

// Opens `path`, whose links are followed already, for writing, creating the
// file if it does not exist (`created` says so), but leaves the bytes of an
// existing file as they are, so that the caller can first make sure that it
// is none of the files it reads, and that the run is going to write it at
// all; empty_file() then empties it. A file this open created and could not
// hand over is removed again.
std::FILE* open_for_writing(const char* path, bool& created);

// Empties a file that open_for_writing() opened, known as `identity`;
// false if that fails. A device or a FIFO has nothing to empty.
bool empty_file(std::FILE* file, const FileIdentity& identity);

// Removes the file that open_for_writing() created at `path` (links
// followed), known as `identity`, and that the run has closed again: a run
// that fails leaves nothing of its own behind. A name that no longer leads
// to that file is left alone, unless the run could not look at the file it
// made (`identity` unknown): then the name is all it has.
void remove_created_file(const char* path, const FileIdentity& identity);

// Creates a new, empty file beside `path` (links followed), in its
// directory, to take its place once it is whole: its name goes to
// `temporary`. The new file gets the permission bits (and, where the run may
// give them, the owner and group) of the file at `path`, or those of a new
// file when there is none. Until replace_with() or remove_temporary(), a
// signal that ends the run removes it. Null, with nothing created, when that
// fails; `in_place` then says whether the file is one that cannot be
// replaced so, and is to be written in place: it is not a regular file (a
// device, a FIFO), it has other names that would still show the old bytes,
// or its directory takes no new file from this run.
std::FILE* open_beside(const char* path, PathBuffer& temporary, bool& in_place);

// Puts the closed file `temporary` in the place of `path` in one step: false
// if that fails, and then `path` is as it was and `temporary` is removed.
bool replace_with(const char* temporary, const char* path);

// Removes the file that open_beside() made, which is not to replace anything
// now, closed already.
void remove_temporary(const char* temporary);

// Writes what the file holds through to its disk: false if the disk reports
// an error, where the data would be lost.
bool sync_file(std::FILE* file);

}  // namespace platform
