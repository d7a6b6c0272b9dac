// The vector forms of the hottest row kernels, chosen at run time by the
// processor's features so that one binary runs on any x86-64.
#pragma once

#include <cstdint>

namespace tarv {

bool CpuHasAvx2();

// ComposeMasked for processors with AVX2 (classifies and blends 16 pixels at a time).
void ComposeMaskedAvx2(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count);
// The same rule without vector instructions; also the tail of the vector form.
void ComposeMaskedPortable(uint8_t* target, const uint8_t* source, const uint8_t* mask,
                           int32_t count);
// Blends pixels one by one, skipping nothing.
void BlendMaskedRun(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count);

// ComposeKeyed for processors with AVX2 (compares 16 pixels at a time), and
// the plain form.
void ComposeKeyedAvx2(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key);
void ComposeKeyedPortable(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key);

// Crossfade rows (see CrossfadeAlternateBytes) for processors with AVX2,
// 32 bytes at a time; and the plain form.
void CrossfadeAlternateBytesAvx2(uint8_t* work, const uint8_t* fresh, const uint8_t* old,
                                 int32_t count, int32_t first, uint32_t level);
void CrossfadeAlternateBytesPortable(uint8_t* work, const uint8_t* fresh, const uint8_t* old,
                                     int32_t count, int32_t first, uint32_t level);

// Soft fade rows: with the pixel's mask value m repeated for each of its
// bytes and k = level - m, every byte whose k is above 0 becomes
// T(fresh, w) + T(old, 255 - w) with w = min(k, 255); the others are left as
// they are. Past its fade (k above 254) a byte gets the fresh value.
void SoftFadeBytesAvx2(uint8_t* out, const uint8_t* fresh, const uint8_t* old, const uint8_t* mask,
                       int32_t count, int16_t level);
void SoftFadeBytesPortable(uint8_t* out, const uint8_t* fresh, const uint8_t* old,
                           const uint8_t* mask, int32_t count, int16_t level);

}  // namespace tarv
