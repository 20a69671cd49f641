#include "platform/out_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

void OutStream::attach(std::FILE* file, Mode mode) {
  attach(file, mode, FileIdentity::of_file(file));
}

void OutStream::attach(std::FILE* file, Mode mode, const FileIdentity& identity) {
  close();
  file_ = file;
  identity_ = identity;
  (void)std::setvbuf(file_, nullptr, _IONBF, 0);
  mode_ = mode;
  open_ = true;
}

void OutStream::detach() {
  used_ = 0;
  (void)close();
}

void OutStream::open_memory(char* data, std::size_t capacity, Mode mode) {
  close();
  memory_ = data;
  memory_capacity_ = capacity;
  memory_size_ = 0;
  mode_ = mode;
  open_ = true;
}

bool OutStream::close() {
  if (!open_) return true;
  bool ok = flush();
  file_ = nullptr;
  identity_ = {};
  typed_text_ = {};
  memory_ = nullptr;
  memory_capacity_ = 0;
  open_ = false;
  failed_ = false;
  error_ = 0;
  used_ = 0;
  return ok;
}

// Hands bytes to the file or the memory block.
bool OutStream::drain(const char* data, std::size_t count) {
  if (count == 0) return true;
  // After a failed write the file holds the bytes before it and none after
  // it, never a later block without the one that was lost.
  if (failed_) return false;
  if (file_ != nullptr) {
    errno = 0;
    if (std::fwrite(data, 1, count, file_) == count) return true;
    fail(errno);
  } else {
    std::size_t room = memory_capacity_ - memory_size_;
    std::size_t take = count < room ? count : room;
    if (take > 0) std::memcpy(memory_ + memory_size_, data, take);
    memory_size_ += take;
    if (take == count) return true;
    fail(ENOSPC);  // as a full device
  }
  return false;
}

void OutStream::fail(int error) {
  // The first failure is the one the operator is told of.
  if (!failed_) error_ = error != 0 ? error : EIO;
  failed_ = true;
}

const char* OutStream::failure() const { return std::strerror(error_); }

bool OutStream::flush() {
  if (!open_) return false;
  if (used_ > 0) {
    drain(buffer_, used_);
    used_ = 0;
  }
  errno = 0;
  if (file_ != nullptr && std::fflush(file_) != 0) fail(errno);
  return !failed_;
}

void OutStream::append_raw(const char* data, std::size_t count) {
  if (count >= kBufferSize / 4) {
    // A block this large gains nothing from a copy, which would only touch
    // the pages of the buffer.
    flush();
    drain(data, count);
    return;
  }
  if (count > kBufferSize - used_) flush();
  std::memcpy(buffer_ + used_, data, count);
  used_ += count;
}

void OutStream::append(const char* data, std::size_t count) {
  if (mode_ == Mode::kBinary) {
    append_raw(data, count);
    return;
  }
  const char* end = data + count;
  while (data != end) {
    const void* line_feed = std::memchr(data, '\n', static_cast<std::size_t>(end - data));
    if (line_feed == nullptr) {
      append_raw(data, static_cast<std::size_t>(end - data));
      return;
    }
    const char* at = static_cast<const char*>(line_feed);
    append_raw(data, static_cast<std::size_t>(at - data));
    append_raw("\r\n", 2);
    data = at + 1;
  }
}

void OutStream::begin_call() {
  if (tie_ != nullptr && tie_->is_open()) tie_->flush();
}

void OutStream::end_call() {
  if (flush_each_call_) flush();
}

void OutStream::write(const void* data, std::size_t count) {
  if (!open_) return;
  begin_call();
  append(static_cast<const char*>(data), count);
  end_call();
}

void OutStream::write_line(const char* text, std::size_t count) {
  if (!open_) return;
  begin_call();
  append_raw(text, count);
  if (mode_ == Mode::kText) {
    append_raw("\r\n", 2);
  } else {
    append_raw("\n", 1);
  }
  end_call();
}

void OutStream::append_piece(const char* text) { append(text, std::strlen(text)); }

void OutStream::append_piece(Typed typed) {
  if (typed_text_.as_typed()) {
    append_piece(typed.text);
  } else if (typed_text_.to_console()) {
    // In order with what the buffer holds.
    flush();
    if (!typed_text_.write_to_console(typed.text)) fail(EIO);
  } else {
    char piece[TypedText::kPieceSize];
    for (const char* rest = typed.text; *rest != '\0';) {
      append(piece, typed_text_.encode(rest, piece));
    }
  }
}

}  // namespace platform
