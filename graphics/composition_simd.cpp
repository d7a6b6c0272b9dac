#include "graphics/composition_simd.h"

#include <cstring>

#include "graphics/mul_table.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARV_HAVE_X86 1
#endif

namespace tarv {

#if TARV_HAVE_X86

bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

namespace {

// floor(x / 255) for the 16-bit products of two bytes: (x * 0x8081) >> 23.
__attribute__((target("avx2"))) inline __m256i Div255(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// 16 colour bytes: T(s, 255 - m) + T(d, m).
__attribute__((target("avx2"))) inline __m128i BlendSixteen(__m128i s, __m128i d, __m128i m) {
  const __m256i s16 = _mm256_cvtepu8_epi16(s);
  const __m256i d16 = _mm256_cvtepu8_epi16(d);
  const __m256i m16 = _mm256_cvtepu8_epi16(m);
  const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), m16);
  const __m256i r =
      _mm256_add_epi16(Div255(_mm256_mullo_epi16(s16, inv)), Div255(_mm256_mullo_epi16(d16, m16)));
  return _mm_packus_epi16(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
}

}  // namespace

__attribute__((target("avx2"))) void ComposeMaskedAvx2(uint8_t* target, const uint8_t* source,
                                                       const uint8_t* mask, int32_t count) {
  // Gathers the blue byte of 16 mask pixels (48 bytes) into one register.
  const __m128i pick0 = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i pick1 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
  const __m128i pick2 = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
  // Spreads those 16 values over the 48 colour bytes, 16 bytes at a time.
  const __m128i spread0 = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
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
    if (_mm_testz_si128(blues, blues)) {  // all opaque
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 32),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32)));
      continue;
    }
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
  if (i < count) ComposeMaskedPortable(target + 3 * i, source + 3 * i, mask + 3 * i, count - i);
}

// Each 16-bit lane holds one even and one odd byte; only the wanted one is
// computed and merged back, so half the bytes cost nothing.
__attribute__((target("avx2"))) void CrossfadeAlternateBytesAvx2(uint8_t* work,
                                                                 const uint8_t* fresh,
                                                                 const uint8_t* old, int32_t count,
                                                                 int32_t first, uint32_t level) {
  const __m256i lo = _mm256_set1_epi16(0x00FF);
  const __m256i hi = _mm256_set1_epi16(static_cast<short>(0xFF00));
  const __m256i new_weight = _mm256_set1_epi16(static_cast<short>(level));
  const __m256i old_weight = _mm256_set1_epi16(static_cast<short>(255 - level));
  int32_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fresh + i));
    const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(old + i));
    const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(work + i));
    const __m256i n16 = first ? _mm256_srli_epi16(n, 8) : _mm256_and_si256(n, lo);
    const __m256i o16 = first ? _mm256_srli_epi16(o, 8) : _mm256_and_si256(o, lo);
    const __m256i r = _mm256_add_epi16(Div255(_mm256_mullo_epi16(n16, new_weight)),
                                       Div255(_mm256_mullo_epi16(o16, old_weight)));
    const __m256i merged = first ? _mm256_or_si256(_mm256_and_si256(w, lo), _mm256_slli_epi16(r, 8))
                                 : _mm256_or_si256(_mm256_and_si256(w, hi), r);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(work + i), merged);
  }
  if (i < count) {
    CrossfadeAlternateBytesPortable(work + i, fresh + i, old + i, count - i, first, level);
  }
}

#else

bool CpuHasAvx2() {
  return false;
}

void CrossfadeAlternateBytesAvx2(uint8_t* work, const uint8_t* fresh, const uint8_t* old,
                                 int32_t count, int32_t first, uint32_t level) {
  CrossfadeAlternateBytesPortable(work, fresh, old, count, first, level);
}

void ComposeMaskedAvx2(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count) {
  ComposeMaskedPortable(target, source, mask, count);
}

#endif

void CrossfadeAlternateBytesPortable(uint8_t* work, const uint8_t* fresh, const uint8_t* old,
                                     int32_t count, int32_t first, uint32_t level) {
  const uint32_t keep = 255 - level;
  for (int32_t i = first; i < count; i += 2) {
    work[i] = static_cast<uint8_t>(MulDiv255(fresh[i], level) + MulDiv255(old[i], keep));
  }
}

}  // namespace tarv
