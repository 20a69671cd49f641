#pragma once

#include <cstdio>

#include "platform/file_identity.h"

namespace platform {

// Files as the tools open them. Always binary underneath: the text rules
// are the streams' own, so that every host reads and writes the same bytes.
// On POSIX a file never lands on descriptor 0, 1 or 2: with a standard
// stream closed, the next file opened would otherwise become standard
// input, output or error, and a trace meant for the console would go into
// it. Null when the file cannot be opened.

std::FILE* open_for_reading(const char* path);

// Opens for writing, creating the file if it does not exist (`created`
// says so), but leaves the bytes of an existing file as they are, so that
// the caller can first make sure that it is none of the files it reads,
// and that the run is going to write it at all; empty_file() then empties
// it. A name that is a dangling symbolic link creates the file it names, as
// a shell's redirection does.
std::FILE* open_for_writing(const char* path, bool& created);

// Empties a file that open_for_writing() opened, known as `identity`;
// false if that fails. A device or a FIFO has nothing to empty.
bool empty_file(std::FILE* file, const FileIdentity& identity);

// Removes the file that open_for_writing() created as `path`, known as
// `identity`, and that the run has closed again without writing: a run
// refused once its output was open leaves nothing of its own behind. A
// name that no longer leads to that file, or a file that another program
// has written to since, is left alone.
void remove_created_file(const char* path, const FileIdentity& identity);

}  // namespace platform
