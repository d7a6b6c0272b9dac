/*
 * Mixes all voice slots into interleaved stereo on the audio thread. Render first drains the
 * posted commands through Apply, then renders block by block: RenderBlock starts chained voices,
 * has MixVoice add each active one, and limits the sum. Other threads act through Post and Expect
 * and learn the outcome from notices and atomics, so rendering takes no lock. A slot's generation
 * ties commands and notices to one sound, which keeps late ones from touching its successor.
 */
#include "sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/volume_law.h"

namespace tarv::sound {
namespace {

// The law continued to attenuation 100 without the jump to silence, so a
// ramp can run through it; the jump happens when the ramp ends there.
double RampGain(double attenuation) {
  // Each 80 units divide the gain by ten: 0 gives 1, 40 about 0.316, 80 gives 0.1 and 100 about
  // 0.056. The result is never 0, which SetRamp needs for its division.
  return std::pow(10.0, -std::clamp(attenuation, 0.0, 100.0) / 80.0);
}

// One block of stereo fills stream_buffer_ exactly: 1024 frames are 2048 floats.
constexpr size_t kBlockFrames = 1024;

}  // namespace

float SoftLimit(float x) {
  float magnitude = std::fabs(x);
  if (magnitude <= kLimiterKnee) return x;
  constexpr float kRoom = 1.0f - kLimiterKnee;
  // With the knee at 0.8 the room is 0.2, so an input of 1.0 becomes 0.8 + 0.2 * tanh(1), about
  // 0.95. The slope is 1 at the knee, so the curve joins the straight part without a kink.
  float shaped = kLimiterKnee + kRoom * std::tanh((magnitude - kLimiterKnee) / kRoom);
  return x < 0 ? -shaped : shaped;
}

Mixer::Mixer() = default;

bool Mixer::Post(MixerCommand&& command) {
  // The queue allows a single producer; the lock makes several posting threads act as one.
  std::lock_guard<std::mutex> lock(post_mutex_);
  return commands_.Push(std::move(command));
}

int Mixer::ActiveVoices() const {
  int n = 0;
  for (const auto& a : active_) n += a.load(std::memory_order_relaxed) != 0;
  return n;
}

// The gain is multiplied by the same factor each frame, so attenuation moves in equal steps: from
// 0 to 80 over 100 frames the factor is 0.1^(1/100), about 0.977. Landing on finalGain at the end
// removes rounding drift and makes the jump to true silence.
void Mixer::SetRamp(Voice& voice, double from, double to, uint32_t frames) {
  voice.finalGain = to >= kSilentAttenuation ? 0.0f : static_cast<float>(RampGain(to));
  if (frames == 0) {
    voice.gain = voice.finalGain;
    voice.rampLeft = 0;
    return;
  }
  double start = RampGain(from);
  double end = RampGain(to);
  voice.gain = static_cast<float>(start);
  voice.linearRamp = false;
  voice.gainStep = static_cast<float>(std::pow(end / start, 1.0 / frames));
  voice.rampLeft = frames;
}

void Mixer::Release(Voice& voice, MixerNotice::Kind kind) {
  MixerNotice notice;
  notice.kind = kind;
  // The slot is the voice's index, so the reference must be to an element of voices_.
  notice.slot = static_cast<int16_t>(&voice - voices_.data());
  notice.generation = voice.generation;
  notice.frames = voice.played;
  notice.clip = std::move(voice.clip);
  notice.stream = std::move(voice.stream);
  // A full queue drops the notice; its references are then let go here.
  notices_.Push(std::move(notice));
  voice.clip.reset();
  voice.stream.reset();
  voice.active = false;
  voice.armed = false;
  // Stored after the notice is queued, so a thread that reads 0 here can already find the notice,
  // unless the queue was full.
  active_[static_cast<size_t>(notice.slot)].store(0, std::memory_order_release);
}

void Mixer::Apply(MixerCommand& c) {
  if (c.slot < 0 || c.slot >= kVoiceSlotCount) return;
  Voice& v = voices_[static_cast<size_t>(c.slot)];
  switch (c.kind) {
    case MixerCommand::Kind::Start: {
      // If Expect has moved the slot to generation 8, a Start of 7 still in the queue is dropped.
      // Its sound goes back in a notice and the voice now in the slot is left alone.
      if (expected_[static_cast<size_t>(c.slot)].load(std::memory_order_acquire) != c.generation) {
        MixerNotice dropped;
        dropped.kind = MixerNotice::Kind::Released;
        dropped.slot = c.slot;
        dropped.generation = c.generation;
        dropped.clip = std::move(c.clip);
        dropped.stream = std::move(c.stream);
        notices_.Push(std::move(dropped));
        break;
      }
      // The old sound must be handed back before the fields are overwritten, or its last reference
      // could be freed on the audio thread.
      if (v.active || v.armed) Release(v, MixerNotice::Kind::Released);
      v.generation = c.generation;
      v.clip = std::move(c.clip);
      v.stream = std::move(c.stream);
      v.loop = c.loop;
      v.position = 0;
      v.played = 0;
      v.afterSlot = c.afterSlot;
      SetRamp(v, c.fromAttenuation, c.toAttenuation, c.rampFrames);
      // Only a voice playing now is waited for; if the other slot is idle or itself armed, this
      // one starts at once and no Started notice is sent.
      bool waits = c.afterSlot >= 0 && c.afterSlot < kVoiceSlotCount &&
                   voices_[static_cast<size_t>(c.afterSlot)].active;
      v.armed = waits;
      v.active = !waits;
      if (v.active) active_[static_cast<size_t>(c.slot)].store(c.generation);
      break;
    }
    case MixerCommand::Kind::Stop:
      // Generation 0 stops whatever the slot holds; any other value stops only the sound it was
      // meant for.
      if ((v.active || v.armed) && (c.generation == 0 || c.generation == v.generation)) {
        Release(v, MixerNotice::Kind::Released);
      }
      break;
    case MixerCommand::Kind::Level: {
      if (!(v.active || v.armed) || (c.generation != 0 && c.generation != v.generation)) break;
      // The ramp starts from the gain the voice has now.
      double now = v.gain > 0 ? -80.0 * std::log10(v.gain) : 100.0;
      // The line above inverts RampGain: a gain of 0.1 gives 80, and 0 is taken as 100. Starting
      // from the current gain lets a new ramp interrupt a running one without a jump.
      SetRamp(v, now, c.toAttenuation, c.rampFrames);
      break;
    }
    case MixerCommand::Kind::None:
      break;
  }
}

// Works in runs cut short by the block, the clip's end or what the stream delivers. A clip of 1500
// frames fills the first block of 1024, then ends in the second and returns 476, where a chained
// voice can join.
long Mixer::MixVoice(Voice& v, float* out, size_t offset, size_t frames) {
  size_t at = offset;
  while (at < frames) {
    const float* source = nullptr;
    size_t run = frames - at;
    bool ended = false;
    if (v.clip) {
      size_t total = v.clip->Frames();
      if (v.position >= total) {
        // An empty clip must end even when looping, since rewinding it would never advance the
        // loop.
        if (v.loop && total > 0) {
          v.position = 0;
        } else {
          ended = true;
        }
      }
      if (!ended) {
        run = std::min(run, total - v.position);
        source = &v.clip->samples[v.position * 2];
      }
    } else if (v.stream) {
      run = std::min(run, stream_buffer_.size() / 2);
      size_t got = v.stream->Read(stream_buffer_.data(), run);
      if (got == 0) {
        // Zero frames can mean the end or a late producer; only a drained stream releases the
        // voice.
        if (v.stream->Drained()) {
          ended = true;
        } else {
          return -1;  // not ready yet: silence until the producer catches up
        }
      }
      run = got;
      source = stream_buffer_.data();
    } else {
      ended = true;
    }
    if (ended) {
      Release(v, MixerNotice::Kind::Ended);
      return static_cast<long>(at);
    }
    float* dest = out + at * 2;
    size_t i = 0;
    // While a ramp runs the gain changes every frame; after it, a plain loop.
    for (; i < run && v.rampLeft; ++i) {
      dest[2 * i] += source[2 * i] * v.gain;
      dest[2 * i + 1] += source[2 * i + 1] * v.gain;
      v.gain = v.linearRamp ? v.gain + v.gainStep : v.gain * v.gainStep;
      if (--v.rampLeft == 0) v.gain = v.finalGain;
    }
    const float gain = v.gain;
    // A silent voice skips the addition, but its position still advances, so it is in the right
    // place when its level rises.
    if (gain != 0.0f) {
      for (size_t k = i * 2; k < run * 2; ++k) dest[k] += source[k] * gain;
    }
    v.position += run;
    v.played += run;
    at += run;
  }
  return -1;
}

void Mixer::RenderBlock(float* out, size_t frames) {
  std::memset(out, 0, frames * 2 * sizeof(float));
  std::array<long, kVoiceSlotCount> ended_at;
  ended_at.fill(-1);
  for (size_t s = 0; s < voices_.size(); ++s) {
    Voice& v = voices_[s];
    size_t offset = 0;
    if (v.armed) {
      auto after = static_cast<size_t>(v.afterSlot);
      // Slots are mixed in ascending order, so the exact join needs the awaited slot to have the
      // lower number; otherwise its end is noticed in the next block, at offset 0.
      if (ended_at[after] >= 0) {
        offset = static_cast<size_t>(ended_at[after]);
      } else if (!voices_[after].active) {
        offset = 0;  // what it waited for went away without ending
      } else {
        continue;
      }
      v.armed = false;
      v.active = true;
      active_[s].store(v.generation, std::memory_order_release);
      MixerNotice started;
      started.kind = MixerNotice::Kind::Started;
      started.slot = static_cast<int16_t>(s);
      started.generation = v.generation;
      notices_.Push(std::move(started));
    }
    if (!v.active) continue;
    ended_at[s] = MixVoice(v, out, offset, frames);
  }
  // Limiting comes after all voices are summed, because it is the sum that can pass 1.
  for (size_t i = 0; i < frames * 2; ++i) out[i] = SoftLimit(out[i]);
  rendered_.fetch_add(frames, std::memory_order_release);
}

// Commands are applied only here, before the first block, so one posted during a call waits for
// the next call.
void Mixer::Render(float* out, size_t frames) {
  MixerCommand command;
  while (commands_.Pop(command)) {
    Apply(command);
    command = MixerCommand();
  }
  while (frames > 0) {
    size_t n = std::min(frames, kBlockFrames);
    RenderBlock(out, n);
    out += n * 2;
    frames -= n;
  }
}

}  // namespace tarv::sound
