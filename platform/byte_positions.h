#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// Where the bytes that a search looks for stand among 16 bytes, found
// without a branch: bit i of the result stands for the byte at + i. On
// x86-64 this is SSE2, which every x86-64 CPU has: one comparison of all 16
// bytes for each byte looked for, and one instruction that collects the
// results. Elsewhere the 16 bytes are two 64-bit words, each tested eight
// bytes at a time.
template <char... Wanted>
inline unsigned byte_positions(const char* at) {
  static_assert(sizeof...(Wanted) > 0);
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i found = (_mm_cmpeq_epi8(bytes, _mm_set1_epi8(Wanted)) | ...);
  return static_cast<unsigned>(_mm_movemask_epi8(found));
#else
  // Each test marks the bytes that hold its byte by their high bit, and
  // exactly those: no carry runs from one byte into the next.
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kLowBits = 0x7f7f7f7f7f7f7f7f;
  auto half = [](const char* eight) {
    std::uint64_t word;
    std::memcpy(&word, eight, sizeof word);
    auto marks = [word](char wanted) {
      const std::uint64_t differences = word ^ (kEveryByte * static_cast<unsigned char>(wanted));
      return ~(((differences & kLowBits) + kLowBits) | differences | kLowBits);
    };
    const std::uint64_t found = (marks(Wanted) | ...);
    // A product gathers the eight high bits into the top byte, each in the
    // place of its byte in memory: no two of its terms meet, so no carry
    // disturbs them.
    if constexpr (std::endian::native == std::endian::little) {
      return static_cast<unsigned>((found * 0x0002040810204081) >> 56);
    } else {
      return static_cast<unsigned>(((found >> 7) * 0x8040201008040201) >> 56);
    }
  };
  return half(at) | half(at + 8) << 8;
#endif
}

}  // namespace platform
