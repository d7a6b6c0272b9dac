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

// Crossfade rows (see CrossfadeAlternateBytes) for processors with AVX2,
// 32 bytes at a time; and the plain form.
void CrossfadeAlternateBytesAvx2(uint8_t* work, const uint8_t* fresh, const uint8_t* old,
                                 int32_t count, int32_t first, uint32_t level);
void CrossfadeAlternateBytesPortable(uint8_t* work, const uint8_t* fresh, const uint8_t* old,
                                     int32_t count, int32_t first, uint32_t level);

}  // namespace tarv
