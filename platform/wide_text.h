#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The tools hold every name and word of their command line as UTF-8, on
// every host. Windows hands the command line over, and takes file names, as
// UTF-16, whose units (wchar_t there) may hold a surrogate that has no
// partner: no real UTF-8 can spell one, so it is held as the three bytes
// UTF-8 would give that code point. Every name then comes back to Windows
// exactly as it was given, and one that is valid UTF-16 is plain UTF-8.

// A code point that stands for bytes that are no UTF-8 (U+FFFD).
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point that begins at `text`, and moves `text` past it. A byte
// that begins no sequence, or a sequence cut short or spelt longer than it
// need be, gives kReplacementCharacter for its first byte alone.
inline char32_t next_code_point(std::string_view& text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  char32_t point = lead;
  char32_t least = 0;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07u;
    least = 0x10000;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0x80) {
    length = 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size() || (byte(i) & 0xC0u) != 0x80) {
      length = 0;
      break;
    }
    point = (point << 6) | (byte(i) & 0x3Fu);
  }
  if (length == 0 || point < least || point > 0x10FFFF) {
    text.remove_prefix(1);
    return kReplacementCharacter;
  }
  text.remove_prefix(length);
  return point;
}

// Appends `point` to `out` in UTF-8 (a lone surrogate as its three bytes).
inline void append_utf8(char32_t point, std::string& out) {
  const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (point < 0x80) {
    put(point);
  } else if (point < 0x800) {
    put(0xC0 | (point >> 6));
    put(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    put(0xE0 | (point >> 12));
    put(0x80 | ((point >> 6) & 0x3F));
    put(0x80 | (point & 0x3F));
  } else {
    put(0xF0 | (point >> 18));
    put(0x80 | ((point >> 12) & 0x3F));
    put(0x80 | ((point >> 6) & 0x3F));
    put(0x80 | (point & 0x3F));
  }
}

// Appends `point` to `out` in UTF-16: one unit, or a surrogate pair for a
// code point past U+FFFF.
template <typename Unit>
void append_utf16(char32_t point, std::basic_string<Unit>& out) {
  if (point < 0x10000) {
    out.push_back(static_cast<Unit>(point));
    return;
  }
  point -= 0x10000;
  out.push_back(static_cast<Unit>(0xD800 + (point >> 10)));
  out.push_back(static_cast<Unit>(0xDC00 + (point & 0x3FF)));
}

// The UTF-8 of `wide`, a NUL-terminated string of UTF-16 units.
template <typename Unit>
std::string utf8_of(const Unit* wide) {
  std::string text;
  for (; *wide != 0; ++wide) {
    char32_t point = static_cast<char16_t>(*wide);
    const bool high = point >= 0xD800 && point < 0xDC00;
    const char32_t next = static_cast<char16_t>(wide[1]);
    if (high && next >= 0xDC00 && next < 0xE000) {
      point = 0x10000 + ((point - 0xD800) << 10) + (next - 0xDC00);
      ++wide;
    }
    append_utf8(point, text);
  }
  return text;
}

// The UTF-16 of `text`, UTF-8 as utf8_of() gives it.
template <typename Unit>
std::basic_string<Unit> utf16_of(std::string_view text) {
  std::basic_string<Unit> wide;
  while (!text.empty()) append_utf16(next_code_point(text), wide);
  return wide;
}

}  // namespace platform
