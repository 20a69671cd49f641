#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// Searches of 16 bytes at once, without a branch: bit i of a result stands
// for the byte at + i. On x86-64 they are SSE2, which every x86-64 CPU has:
// one comparison of all 16 bytes for each byte looked for, and one
// instruction that collects the results. Elsewhere the 16 bytes are two
// 64-bit words, each tested eight bytes at a time.

#if !defined(__SSE2__)
namespace eight_bytes {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kLowBits = 0x7f7f7f7f7f7f7f7f;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

inline std::uint64_t load(const char* eight) {
  std::uint64_t word;
  std::memcpy(&word, eight, sizeof word);
  return word;
}

// The high bit of each byte of `word` that holds `wanted`, and of no other:
// no carry runs from one byte into the next.
inline std::uint64_t marks_of(std::uint64_t word, char wanted) {
  const std::uint64_t differences = word ^ (kEveryByte * static_cast<unsigned char>(wanted));
  return ~(((differences & kLowBits) + kLowBits) | differences | kLowBits);
}

// The high bit of each byte below `limit` (at most 0x80), and of no other.
inline std::uint64_t marks_below(std::uint64_t word, unsigned limit) {
  return ~((word & kLowBits) + kEveryByte * (0x80 - limit)) & ~word & kHighBits;
}

// The eight high bits gathered into one byte, each in the place of its byte
// in memory. A product gathers them into the top byte: no two of its terms
// meet, so no carry disturbs them.
inline unsigned gathered(std::uint64_t marks) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<unsigned>((marks * 0x0002040810204081) >> 56);
  } else {
    return static_cast<unsigned>(((marks >> 7) * 0x8040201008040201) >> 56);
  }
}

}  // namespace eight_bytes
#endif

// Two bytes that differ in the case bit alone, as a letter's two cases do,
// are looked for together: one comparison of the bytes with that bit set
// finds both.
constexpr char kCaseBit = 0x20;

// How a byte among `Wanted` is looked for: on its own, together with the
// other of its pair, or not at all, as the other of its pair finds it.
enum class Lookup { kAlone, kWithItsPair, kByItsPair };

template <char Byte, char... Wanted>
constexpr Lookup lookup_of() {
  if (!((Wanted == static_cast<char>(Byte ^ kCaseBit)) || ...)) return Lookup::kAlone;
  return (Byte & kCaseBit) != 0 ? Lookup::kWithItsPair : Lookup::kByItsPair;
}

// Where `Byte`, one of `Wanted`, stands among the bytes, or with its pair
// among the bytes with the case bit set. A byte found by its pair is found
// nowhere on its own.
#if defined(__SSE2__)
template <char Byte, char... Wanted>
inline __m128i positions_of(__m128i bytes, __m128i with_case_bit) {
  constexpr Lookup kLookup = lookup_of<Byte, Wanted...>();
  if constexpr (kLookup == Lookup::kAlone) {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Byte));
  } else if constexpr (kLookup == Lookup::kWithItsPair) {
    return _mm_cmpeq_epi8(with_case_bit, _mm_set1_epi8(Byte));
  } else {
    return _mm_setzero_si128();
  }
}
#else
template <char Byte, char... Wanted>
inline std::uint64_t positions_of(std::uint64_t word, std::uint64_t with_case_bit) {
  constexpr Lookup kLookup = lookup_of<Byte, Wanted...>();
  if constexpr (kLookup == Lookup::kAlone) {
    return eight_bytes::marks_of(word, Byte);
  } else if constexpr (kLookup == Lookup::kWithItsPair) {
    return eight_bytes::marks_of(with_case_bit, Byte);
  } else {
    return 0;
  }
}
#endif

// Where the bytes `Wanted` stand among the 16 bytes at `at`.
template <char... Wanted>
inline unsigned byte_positions(const char* at) {
  static_assert(sizeof...(Wanted) > 0);
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i with_case_bit = _mm_or_si128(bytes, _mm_set1_epi8(kCaseBit));
  const __m128i found = (positions_of<Wanted, Wanted...>(bytes, with_case_bit) | ...);
  return static_cast<unsigned>(_mm_movemask_epi8(found));
#else
  using namespace eight_bytes;
  auto half = [](const char* eight) {
    const std::uint64_t word = load(eight);
    const std::uint64_t with_case_bit = word | kEveryByte * kCaseBit;
    return gathered((positions_of<Wanted, Wanted...>(word, with_case_bit) | ...));
  };
  return half(at) | half(at + 8) << 8;
#endif
}

// Where the bytes below `Limit` stand among the 16 bytes at `at`, as
// unsigned values: the control characters up to a given one, in one
// comparison where each of them would take one of its own.
template <unsigned char Limit>
inline unsigned positions_below(const char* at) {
  static_assert(Limit > 0 && Limit <= 0x80);
#if defined(__SSE2__)
  // What is left of each byte once the highest byte below `Limit` is taken
  // from it, as low as 0: nothing exactly where the byte is below `Limit`.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i left = _mm_subs_epu8(bytes, _mm_set1_epi8(static_cast<char>(Limit - 1)));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(left, _mm_setzero_si128())));
#else
  using namespace eight_bytes;
  auto half = [](const char* eight) { return gathered(marks_below(load(eight), Limit)); };
  return half(at) | half(at + 8) << 8;
#endif
}

}  // namespace platform
