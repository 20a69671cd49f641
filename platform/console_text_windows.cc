#include <io.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/console_text.h"
#include "platform/wide_text.h"
#include "platform/windows_api.h"

namespace platform {

TypedText TypedText::for_stream(std::FILE* file) {
  TypedText typed;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    typed.console_ = handle;
    return typed;
  }
  // Redirected, or with no console at all: then in the code page that a
  // console of this system starts with.
  typed.code_page_ = GetConsoleOutputCP();
  if (typed.code_page_ == 0) typed.code_page_ = GetOEMCP();
  return typed;
}

std::size_t TypedText::encode(const char*& text, char* out) const {
  std::string_view rest(text);
  std::size_t used = 0;
  // The longest character in any code page takes 4 bytes (UTF-8).
  while (!rest.empty() && used + 4 <= kPieceSize) {
    const std::string_view before = rest;
    const char32_t point = next_code_point(rest);
    if (code_page_ == CP_UTF8) {
      // A lone surrogate has no UTF-8: it is no character here either.
      std::string bytes;
      append_utf8(point >= 0xD800 && point < 0xE000 ? kReplacementCharacter : point, bytes);
      std::memcpy(out + used, bytes.data(), bytes.size());
      used += bytes.size();
    } else {
      std::wstring wide;
      append_utf16(point, wide);
      BOOL lacking = FALSE;
      const int length =
          WideCharToMultiByte(code_page_, WC_NO_BEST_FIT_CHARS, wide.data(),
                              static_cast<int>(wide.size()), out + used, 4, nullptr, &lacking);
      // A character that the code page has no byte of its own for is one
      // "?", never a look-alike.
      if (length <= 0 || lacking) {
        out[used++] = '?';
      } else {
        used += static_cast<std::size_t>(length);
      }
    }
    text += before.size() - rest.size();
  }
  return used;
}

bool TypedText::write_to_console(const char* text) const {
  std::wstring wide;
  for (std::string_view rest(text); !rest.empty();) {
    const char32_t point = next_code_point(rest);
    if (point == '\n') wide.push_back(L'\r');
    append_utf16(point, wide);
  }
  // The console takes a write of at most some kilobytes at a time.
  constexpr std::size_t kMostAtOnce = 4096;
  for (std::size_t at = 0; at < wide.size();) {
    const std::size_t count = std::min(wide.size() - at, kMostAtOnce);
    DWORD written = 0;
    if (!WriteConsoleW(console_, wide.data() + at, static_cast<DWORD>(count), &written, nullptr) ||
        written == 0) {
      return false;
    }
    at += written;
  }
  return true;
}

std::size_t typed_width(const char* word) {
  std::size_t width = 0;
  for (std::string_view rest(word); !rest.empty(); ++width) next_code_point(rest);
  return width;
}

}  // namespace platform
