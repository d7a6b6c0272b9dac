// The mixer at 48 kHz: 200 effect channels, two music streams decoded from
// files and a MIDI stream, per 10 ms of sound (the device asks for ~11 ms at
// a time). One core's share = time per 10 ms / 10 ms. The reference is the
// least any mixer must do: 200 channels multiplied and added, no ramps,
// streams or limiter. Also the start of a dwave: decoding a one-second
// sound and mixing its first block.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sound/decoder.h"
#include "sound/midi.h"
#include "sound/mixer.h"

namespace {

using namespace tarv::sound;

constexpr size_t kBlock = 480;  // 10 ms

std::string Le(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

SoundBytes Wave(uint32_t rate, uint32_t frames, int channels) {
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) {
    auto v = static_cast<int16_t>(std::sin(i * 0.05) * 12000);
    for (int c = 0; c < channels; ++c) data += Le(static_cast<uint16_t>(v), 2);
  }
  std::string body = "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(channels, 2) + Le(rate, 4) +
                     Le(rate * 2 * channels, 4) + Le(2 * channels, 2) + Le(16, 2) + "data" +
                     Le(static_cast<uint32_t>(data.size()), 4) + data;
  std::string file = "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
  return std::make_shared<const std::vector<uint8_t>>(file.begin(), file.end());
}

SoundBytes Song() {
  // Chords of four notes, a beat each, for a minute.
  auto vlq = [](uint32_t n) {
    std::string out(1, static_cast<char>(n & 0x7F));
    while (n >>= 7) out.insert(out.begin(), static_cast<char>((n & 0x7F) | 0x80));
    return out;
  };
  std::string track;
  for (int beat = 0; beat < 120; ++beat) {
    for (int n = 0; n < 4; ++n) track += vlq(0) + "\x90" + char(48 + n * 4 + beat % 7) + "\x60";
    track += vlq(480);
    for (int n = 0; n < 4; ++n) {
      track += std::string("\x80", 1) + char(48 + n * 4 + beat % 7) + std::string("\x00", 1);
      if (n < 3) track += vlq(0);
    }
  }
  track += vlq(0) + std::string("\xFF\x2F\x00", 3);
  auto be = [](uint32_t v, int b) {
    std::string out;
    for (int i = b - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
  };
  std::string file = "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(480, 2) + "MTrk" +
                     be(static_cast<uint32_t>(track.size()), 4) + track;
  return std::make_shared<const std::vector<uint8_t>>(file.begin(), file.end());
}

void Start(Mixer& mixer, int slot, std::shared_ptr<const PcmClip> clip,
           std::shared_ptr<AudioStream> stream, double att) {
  uint32_t generation = static_cast<uint32_t>(slot + 1);
  mixer.Expect(slot, generation);
  MixerCommand c;
  c.kind = MixerCommand::Kind::Start;
  c.slot = static_cast<int16_t>(slot);
  c.generation = generation;
  c.clip = std::move(clip);
  c.stream = std::move(stream);
  c.loop = true;
  c.fromAttenuation = c.toAttenuation = att;
  mixer.Post(std::move(c));
}

std::shared_ptr<AudioStream> MusicStream(SoundBytes bytes, bool midi) {
  std::string reason;
  std::unique_ptr<StreamProducer> producer =
      midi ? MakeMidiProducer(bytes, true)
           : MakeDecoderProducer(FileDecoder::Open(bytes, reason), true);
  return std::make_shared<AudioStream>(std::move(producer), 4096);
}

void BM_Mixer200ChannelsTwoStreamsAndMidi(benchmark::State& state) {
  Mixer mixer;
  std::string reason;
  auto clip = DecodeClip(Wave(22050, 22050, 1), reason);
  for (int ch = 0; ch < kEffectChannelCount; ++ch) Start(mixer, ch, clip, nullptr, ch % 40);
  auto bgm = MusicStream(Wave(44100, 441000, 2), false);
  auto cd = MusicStream(Wave(44100, 441000, 2), false);
  auto midi = MusicStream(Song(), true);
  Start(mixer, kMp3Slot, nullptr, bgm, 10);
  Start(mixer, kCdSlot, nullptr, cd, 0);
  Start(mixer, kMusicSlot, nullptr, midi, 0);
  std::vector<float> out(kBlock * 2);
  uint32_t level = 0;
  for (auto _ : state) {
    // The worker's part: decoding and synthesising what the streams need.
    bgm->Fill();
    cd->Fill();
    midi->Fill();
    // A level change every block keeps ramps running.
    MixerCommand c;
    c.kind = MixerCommand::Kind::Level;
    c.slot = static_cast<int16_t>(++level % kEffectChannelCount);
    c.toAttenuation = level % 50;
    c.rampFrames = 240;
    mixer.Post(std::move(c));
    mixer.Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(BM_Mixer200ChannelsTwoStreamsAndMidi)->Unit(benchmark::kMicrosecond);

void BM_ReferenceNaiveMix200Channels(benchmark::State& state) {
  std::vector<std::vector<float>> sources(200, std::vector<float>(kBlock * 2, 0.1f));
  std::vector<float> gains(200, 0.5f);
  std::vector<float> out(kBlock * 2);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (size_t c = 0; c < sources.size(); ++c) {
      const float* s = sources[c].data();
      float g = gains[c];
      for (size_t i = 0; i < kBlock * 2; ++i) out[i] += s[i] * g;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ReferenceNaiveMix200Channels)->Unit(benchmark::kMicrosecond);

// From the decoded start command to the first mixed block: decoding a one
// second 22 kHz sound (the worker's part) and the first 10 ms of it.
void BM_DwaveStart(benchmark::State& state) {
  SoundBytes bytes = Wave(22050, 22050, 1);
  Mixer mixer;
  std::vector<float> out(kBlock * 2);
  for (auto _ : state) {
    std::string reason;
    auto clip = DecodeClip(bytes, reason);
    Start(mixer, 3, clip, nullptr, 0);
    mixer.Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DwaveStart)->Unit(benchmark::kMicrosecond);

}  // namespace
