/*
 * Row kernels that blend, colour-key and fade byte rows in AVX2 registers, with results equal to
 * the scalar rule T(a, b) = floor(a * b / 255). Each vector function takes whole blocks of 16
 * pixels, 16 bytes or 32 bytes, then passes the rest of the row to its Portable twin with all
 * pointers moved forward by the same amount. Only the functions marked with the avx2 target use
 * those instructions, so a caller has to see CpuHasAvx2 return true before calling them on x86. On
 * other processors the same names forward to the Portable forms. No state is kept between calls.
 */
#include "graphics/composition_simd.h"

#include <cstring>

#include "graphics/mul_table.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Where this stays undefined, the #if below reads it as 0 and the forwarding versions are built.
#define TARV_HAVE_X86 1
#endif

namespace tarv {

#if TARV_HAVE_X86

// Decides whether the vector forms may run; calling them on a processor without AVX2 would stop at
// an illegal instruction.
bool CpuHasAvx2() {
  // Fills the feature data that the next call reads, so the query also works while static objects
  // are still being constructed.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

namespace {

// floor(x / 255) for the 16-bit products of two bytes: (x * 0x8081) >> 23.
__attribute__((target("avx2"))) inline __m256i Div255(__m256i x) {
  // mulhi keeps the product shifted right by 16, and the further 7 make 23. The constant is
  // negative as a short, but mulhi_epu16 takes its bits as unsigned 32897. At the first step, 254
  // * 32897 = 8355838 lies below 2^23 = 8388608 and gives 0, while 255 * 32897 = 8388735 gives 1.
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// 16 colour bytes: T(s, 255 - m) + T(d, m).
__attribute__((target("avx2"))) inline __m128i BlendSixteen(__m128i s, __m128i d, __m128i m) {
  // Widening to 16 bits leaves room for the products, whose largest is 255 * 255 = 65025. With s =
  // 200, d = 100 and m = 128 the terms are T(200, 127) = 99 and T(100, 128) = 50, so the byte
  // becomes 149.
  const __m256i s16 = _mm256_cvtepu8_epi16(s);
  const __m256i d16 = _mm256_cvtepu8_epi16(d);
  const __m256i m16 = _mm256_cvtepu8_epi16(m);
  const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), m16);
  const __m256i r =
      _mm256_add_epi16(Div255(_mm256_mullo_epi16(s16, inv)), Div255(_mm256_mullo_epi16(d16, m16)));
  // The two weights add up to 255, so the sum never exceeds 255 and the pack does not saturate.
  // Packing the two 128-bit halves keeps byte order; a 256-bit pack would interleave its lanes.
  return _mm_packus_epi16(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
}

}  // namespace

__attribute__((target("avx2"))) void ComposeMaskedAvx2(uint8_t* target, const uint8_t* source,
                                                       const uint8_t* mask, int32_t count) {
  // Gathers the blue byte of 16 mask pixels (48 bytes) into one register.
  const __m128i pick0 = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  // Blue bytes lie at offset 3p, so pixel 6 is at byte 18, which is byte 2 of the second load, and
  // pixel 11 at byte 33, byte 1 of the third. An index of -1 yields zero, which lets the three
  // partial results be joined with OR.
  const __m128i pick1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
  const __m128i pick2 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
  // Spreads those 16 values over the 48 colour bytes, 16 bytes at a time.
  const __m128i spread0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
  // Pixel 5 covers colour bytes 15 to 17, so its value ends the first table and starts this one;
  // pixel 10 crosses into the third table in the same way.
  const __m128i spread1 = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
  const __m128i spread2 =
      _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const uint8_t* mp = mask + 3 * i;
    const __m128i m0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mp));
    const __m128i m1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mp + 16));
    const __m128i m2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mp + 32));
    const __m128i blues =
        _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(m0, pick0), _mm_shuffle_epi8(m1, pick1)),
                     _mm_shuffle_epi8(m2, pick2));
    uint8_t* d = target + 3 * i;
    const uint8_t* s = source + 3 * i;
    // With m = 0 the rule is T(s, 255) + T(d, 0) = s, so a plain copy of the 48 bytes gives the
    // same result without the multiplications.
    if (_mm_testz_si128(blues, blues)) {  // all opaque
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32)));
      continue;
    }
    // With m = 255 the rule is T(s, 0) + T(d, 255) = d, so the target needs no write.
    if (_mm_test_all_ones(blues)) continue;  // all transparent
    __m128i* dv = reinterpret_cast<__m128i*>(d);
    const __m128i* sv = reinterpret_cast<const __m128i*>(s);
    _mm_storeu_si128(dv, BlendSixteen(_mm_loadu_si128(sv), _mm_loadu_si128(dv),
                                      _mm_shuffle_epi8(blues, spread0)));
    _mm_storeu_si128(dv + 1, BlendSixteen(_mm_loadu_si128(sv + 1), _mm_loadu_si128(dv + 1),
                                          _mm_shuffle_epi8(blues, spread1)));
    _mm_storeu_si128(dv + 2, BlendSixteen(_mm_loadu_si128(sv + 2), _mm_loadu_si128(dv + 2),
                                          _mm_shuffle_epi8(blues, spread2)));
  }
  // Up to 15 pixels remain. The scalar form takes them because a full 48-byte load or store would
  // run past the end of the row.
  if (i < count) ComposeMaskedPortable(target + 3 * i, source + 3 * i, mask + 3 * i, count - i);
}

// Bytes equal to the key's byte at the same place of the 3-byte pattern give
// one bit each; a pixel is the key when its three bits are all set.
__attribute__((target("avx2"))) void ComposeKeyedAvx2(uint8_t* target, const uint8_t* source,
                                                      int32_t count, uint32_t key) {
  // 48 is the shortest length that is a multiple of both 3 and 16. The three registers start at
  // different colours: byte 16 is green (16 % 3 = 1) and byte 32 is red. The top 8 bits of the key
  // are not used here.
  alignas(16) uint8_t pattern[48];
  for (int32_t i = 0; i < 48; ++i) pattern[i] = static_cast<uint8_t>(key >> (8 * (i % 3)));
  const __m128i k0 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern));
  const __m128i k1 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 16));
  const __m128i k2 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 32));
  constexpr uint64_t kFirstBits = 0x249249249249ull;  // bit 3p for p = 0 ... 15
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const uint8_t* s = source + 3 * i;
    const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
    const __m128i s2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
    // The three 16-bit comparison masks become one 48-bit number in which bit n stands for source
    // byte n. Widening to 64 bits has to come before the shifts, since a 32-bit value can't be
    // shifted by 32.
    const uint64_t equal =
        static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(s0, k0)))) |
        static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(s1, k1))))
            << 16 |
        static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(s2, k2))))
            << 32;
    // Bit 3p survives only if bits 3p, 3p + 1 and 3p + 2 are all set. kFirstBits drops runs that
    // straddle two pixels, such as green and red of pixel 0 followed by blue of pixel 1, which
    // would otherwise count as a match.
    const uint64_t keys = equal & (equal >> 1) & (equal >> 2) & kFirstBits;
    uint8_t* d = target + 3 * i;
    // No pixel is the key, so the registers already loaded are stored whole.
    if (keys == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s0);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), s1);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32), s2);
    } else if (keys != kFirstBits) {
      for (int32_t p = 0; p < 16; ++p) {
        if (keys >> (3 * p) & 1) continue;
        d[3 * p] = s[3 * p];
        d[3 * p + 1] = s[3 * p + 1];
        d[3 * p + 2] = s[3 * p + 2];
      }
    }
  }
  if (i < count) ComposeKeyedPortable(target + 3 * i, source + 3 * i, count - i, key);
}

// Each 16-bit lane holds one even and one odd byte; only the wanted one is
// computed and merged back, so half the bytes cost nothing.
__attribute__((target("avx2"))) void CrossfadeAlternateBytesAvx2(uint8_t* work,
                                                                 const uint8_t* fresh,
                                                                 const uint8_t* old, int32_t count,
                                                                 int32_t first, uint32_t level) {
  // In little-endian order the low half of a 16-bit lane is the even byte and the high half the
  // odd one.
  const __m256i lo = _mm256_set1_epi16(0x00FF);
  const __m256i hi = _mm256_set1_epi16(static_cast<short>(0xFF00));
  // level must lie in 0 to 255, so that both weights fit a byte and add up to 255.
  const __m256i new_weight = _mm256_set1_epi16(static_cast<short>(level));
  const __m256i old_weight = _mm256_set1_epi16(static_cast<short>(255 - level));
  int32_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fresh + i));
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old + i));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(work + i));
    // `first` acts as a flag here: nonzero selects the odd bytes, zero the even ones. The portable
    // form uses it as the starting index, so callers should pass just 0 or 1.
    const __m256i n16 = first ? _mm256_srli_epi16(n, 8) : _mm256_and_si256(n, lo);
    const __m256i o16 = first ? _mm256_srli_epi16(o, 8) : _mm256_and_si256(o, lo);
    const __m256i r = _mm256_add_epi16(Div255(_mm256_mullo_epi16(n16, new_weight)),
                                       Div255(_mm256_mullo_epi16(o16, old_weight)));
    // r is at most 255, so it fits its half of the lane and OR can't disturb the other half, which
    // is written back as it was read.
    const __m256i merged = first ? _mm256_or_si256(_mm256_and_si256(w, lo), _mm256_slli_epi16(r, 8))
                                 : _mm256_or_si256(_mm256_and_si256(w, hi), r);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(work + i), merged);
  }
  if (i < count) {
    // i is a multiple of 32 and therefore even, so `first` still picks the same bytes in the
    // remainder.
    CrossfadeAlternateBytesPortable(work + i, fresh + i, old + i, count - i, first, level);
  }
}

// Soft fade rows (see SoftFadeBytesPortable), 16 bytes at a time.
__attribute__((target("avx2"))) void SoftFadeBytesAvx2(uint8_t* out, const uint8_t* fresh,
                                                       const uint8_t* old, const uint8_t* mask,
                                                       int32_t count, int16_t level) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i lvl = _mm256_set1_epi16(level);
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i m16 =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i)));
    // k can be negative, so the clamps and the comparison below need signed 16-bit operations.
    const __m256i k = _mm256_sub_epi16(lvl, m16);
    const __m256i weight = _mm256_min_epi16(_mm256_max_epi16(k, zero), full);
    const __m256i n16 =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(fresh + i)));
    const __m256i o16 =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(old + i)));
    const __m256i r =
        _mm256_add_epi16(Div255(_mm256_mullo_epi16(n16, weight)),
                         Div255(_mm256_mullo_epi16(o16, _mm256_sub_epi16(full, weight))));
    // Clamping alone isn't enough: a weight of 0 would write the old picture's byte, whereas bytes
    // with k <= 0 must keep what `out` already holds.
    const __m256i started = _mm256_cmpgt_epi16(k, zero);
    const __m128i blended =
        _mm_packus_epi16(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
    // The signed pack keeps -1 as 0xFF, whose top bit makes blendv take the blended byte. An
    // unsigned pack would turn -1 into 0 and lose the selection.
    const __m128i take =
        _mm_packs_epi16(_mm256_castsi256_si128(started), _mm256_extracti128_si256(started, 1));
    __m128i* target = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(target, _mm_blendv_epi8(_mm_loadu_si128(target), blended, take));
  }
  if (i < count) SoftFadeBytesPortable(out + i, fresh + i, old + i, mask + i, count - i, level);
}

#else

// Answers false here, so a caller that asks first uses the portable forms; the functions below
// exist so that calls by the Avx2 names still link.
bool CpuHasAvx2() {
  return false;
}

void CrossfadeAlternateBytesAvx2(uint8_t* work, const uint8_t* fresh, const uint8_t* old,
                                 int32_t count, int32_t first, uint32_t level) {
  CrossfadeAlternateBytesPortable(work, fresh, old, count, first, level);
}

void ComposeKeyedAvx2(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key) {
  ComposeKeyedPortable(target, source, count, key);
}

void ComposeMaskedAvx2(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count) {
  ComposeMaskedPortable(target, source, mask, count);
}

void SoftFadeBytesAvx2(uint8_t* out, const uint8_t* fresh, const uint8_t* old, const uint8_t* mask,
                       int32_t count, int16_t level) {
  SoftFadeBytesPortable(out, fresh, old, mask, count, level);
}

#endif

// Writes every second byte from `first` on and leaves the others alone. Each product is truncated
// by itself, so equal inputs may darken by one: fresh = old = 100 at level 64 gives 25 + 74 = 99.
void CrossfadeAlternateBytesPortable(uint8_t* work, const uint8_t* fresh, const uint8_t* old,
                                     int32_t count, int32_t first, uint32_t level) {
  const uint32_t keep = 255 - level;
  for (int32_t i = first; i < count; i += 2) {
    work[i] = static_cast<uint8_t>(MulDiv255(fresh[i], level) + MulDiv255(old[i], keep));
  }
}

void SoftFadeBytesPortable(uint8_t* out, const uint8_t* fresh, const uint8_t* old,
                           const uint8_t* mask, int32_t count, int16_t level) {
  for (int32_t i = 0; i < count; ++i) {
    // With level 100, mask 40 gives k = 60, so the byte takes 60/255 of fresh and the rest of old;
    // mask 120 gives -20 and the byte is skipped. With level 300 and mask 20, k = 280 is capped at
    // 255, which yields fresh exactly.
    const int32_t k = level - mask[i];
    if (k <= 0) continue;
    const uint32_t weight = k > 255 ? 255u : static_cast<uint32_t>(k);
    out[i] = static_cast<uint8_t>(MulDiv255(fresh[i], weight) + MulDiv255(old[i], 255 - weight));
  }
}

}  // namespace tarv
