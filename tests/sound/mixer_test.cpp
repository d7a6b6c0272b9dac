// The mixer as pure functions: the volume law, per-sample ramps, looping,
// ends and chained starts at the exact frame, and the limiter.
#include "sound/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/volume_law.h"

namespace tarv::sound {
namespace {

// One step of attenuation is a quarter of a decibel: the gain is 10 to the power of -attenuation /
// 80, and the level is the same in hundredths of a decibel, -25 a step. So 80 means -20 dB, gain
// 0.1 and level -2000.
struct LawCase {
  int32_t attenuation;
  double gain;
  int32_t level;
};

TEST(VolumeLaw, GainAndLevelFollowTheAttenuation) {
  // The last two rows lie outside 0 to 100 and must act like the nearer end. At 100 the law leaves
  // its curve, which would still give about 0.056, and drops to nothing.
  const LawCase cases[] = {
      {0, 1.0, 0},
      {1, std::pow(10.0, -1.0 / 80), -25},
      {50, std::pow(10.0, -50.0 / 80), -1250},  // -12.5 dB: not half
      {80, 0.1, -2000},
      {99, std::pow(10.0, -99.0 / 80), -2475},
      {100, 0.0, -10000},  // silence only at 100
      {-5, 1.0, 0},
      {130, 0.0, -10000},
  };
  for (const LawCase& c : cases) {
    EXPECT_NEAR(AttenuationGain(c.attenuation), c.gain, 1e-6) << c.attenuation;
    EXPECT_EQ(AttenuationLevel(c.attenuation), c.level) << c.attenuation;
  }
}

// A clip whose every frame is (1, 1) for `frames` frames, or a ramp of
// frame numbers when `numbered`.
std::shared_ptr<const PcmClip> Clip(size_t frames, bool numbered = false) {
  auto clip = std::make_shared<PcmClip>();
  for (size_t i = 0; i < frames; ++i) {
    // Numbered frames start at 0.001, so the first one can be told from silence. Both kinds of
    // value stay low enough for a lone voice to pass the limiter unchanged.
    float v = numbered ? static_cast<float>(i + 1) / 1000.0f : 0.5f;
    clip->samples.push_back(v);
    clip->samples.push_back(v);
  }
  clip->sourceFrames = frames;
  return clip;
}

// Announces the generation before posting, because the mixer ignores a start whose generation is
// not the one expected for its slot. An after of -1 chains the voice to nothing; otherwise it
// waits for that slot to end.
void Start(Mixer& mixer, int slot, uint32_t generation, std::shared_ptr<const PcmClip> clip,
           bool loop = false, double att = 0, int after = -1) {
  mixer.Expect(slot, generation);
  MixerCommand c;
  c.kind = MixerCommand::Kind::Start;
  c.slot = static_cast<int16_t>(slot);
  c.generation = generation;
  c.clip = std::move(clip);
  c.loop = loop;
  c.fromAttenuation = c.toAttenuation = att;
  c.afterSlot = static_cast<int16_t>(after);
  // A failed assertion here leaves only this helper; the calling test carries on.
  ASSERT_TRUE(mixer.Post(std::move(c)));
}

// The result is interleaved stereo, so the tests read frame f at out[f * 2].
std::vector<float> Render(Mixer& mixer, size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.Render(out.data(), frames);
  return out;
}

// Takes the notices out of the mixer, in order, so a later call returns only newer ones.
std::vector<MixerNotice> Notices(Mixer& mixer) {
  std::vector<MixerNotice> all;
  MixerNotice n;
  while (mixer.TakeNotice(n)) all.push_back(std::move(n));
  return all;
}

TEST(Mixer, AOneShotEndsAtItsLastFrameAndSaysHowManyItPlayed) {
  Mixer mixer;
  Start(mixer, 3, 7, Clip(100));
  // Asks for more than the clip holds, so the end falls inside a single call.
  std::vector<float> out = Render(mixer, 150);
  EXPECT_FLOAT_EQ(out[99 * 2], 0.5f);   // the last frame
  EXPECT_FLOAT_EQ(out[100 * 2], 0.0f);  // the first after it
  std::vector<MixerNotice> n = Notices(mixer);
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].kind, MixerNotice::Kind::Ended);
  EXPECT_EQ(n[0].slot, 3);
  EXPECT_EQ(n[0].generation, 7u);
  EXPECT_EQ(n[0].frames, 100u);
  // Generation 0 stands for a slot with nothing active, so tests number their voices from 1.
  EXPECT_EQ(mixer.ActiveGeneration(3), 0u);
}

TEST(Mixer, ALoopWrapsToItsFirstFrameAndNeverEnds) {
  Mixer mixer;
  Start(mixer, 0, 1, Clip(3, true), true);
  std::vector<float> out = Render(mixer, 7);
  const float expected[] = {0.001f, 0.002f, 0.003f, 0.001f, 0.002f, 0.003f, 0.001f};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(out[i * 2 + 1], expected[i]) << i;
  EXPECT_TRUE(Notices(mixer).empty());
  EXPECT_EQ(mixer.ActiveGeneration(0), 1u);
}

TEST(Mixer, AttenuationScalesTheSamples) {
  Mixer mixer;
  Start(mixer, 1, 1, Clip(4), false, 80);   // gain 0.1
  Start(mixer, 2, 2, Clip(4), false, 100);  // silent
  // The first voice gives 0.5 * 0.1 = 0.05, and the one at attenuation 100 must add nothing to it.
  std::vector<float> out = Render(mixer, 4);
  EXPECT_NEAR(out[0], 0.05f, 1e-6);
}

TEST(Mixer, ARampReachesItsLevelOnItsLastFrameAlongTheLaw) {
  Mixer mixer;
  Start(mixer, 5, 1, Clip(2000));
  // Gives only a target; the ramp starts from the level the voice has, here 0.
  MixerCommand level;
  level.kind = MixerCommand::Kind::Level;
  level.slot = 5;
  level.toAttenuation = 80;
  level.rampFrames = 1000;
  mixer.Post(std::move(level));
  std::vector<float> out = Render(mixer, 1500);
  EXPECT_NEAR(out[0], 0.5f, 1e-5);                                     // ramp starts at 0 dB
  // The ramp is linear in attenuation, not in gain: half way gives 0.5 * 0.316 = 0.158, where a
  // straight line between the gains would give 0.275.
  EXPECT_NEAR(out[500 * 2], 0.5f * std::pow(10.0, -40.0 / 80), 1e-4);  // half way: att 40
  EXPECT_NEAR(out[999 * 2], 0.5f * std::pow(10.0, -80.0 * 999 / 1000 / 80), 1e-4);
  EXPECT_NEAR(out[1000 * 2], 0.05f, 1e-6);  // there, and it stays
  EXPECT_NEAR(out[1499 * 2], 0.05f, 1e-6);
}

TEST(Mixer, ARampToSilenceEndsInSilence) {
  Mixer mixer;
  Start(mixer, 5, 1, Clip(400));
  MixerCommand level;
  level.kind = MixerCommand::Kind::Level;
  level.slot = 5;
  level.toAttenuation = 100;
  level.rampFrames = 200;
  mixer.Post(std::move(level));
  std::vector<float> out = Render(mixer, 400);
  // One frame before the end the attenuation is 99.5, which still gives about 0.029. The target
  // itself is exact silence, so the next frame is compared with zero without a tolerance.
  EXPECT_GT(out[199 * 2], 0.0f);
  EXPECT_EQ(out[200 * 2], 0.0f);
}

TEST(Mixer, AChainedVoiceStartsOnTheFrameTheFirstEnds) {
  Mixer mixer;
  Start(mixer, 198, 1, Clip(10));
  Start(mixer, 199, 2, Clip(5, true), true, 0, 198);
  // Ten frames of intro and four of the loop, all in one call, so the handover has to happen
  // inside it.
  std::vector<float> out = Render(mixer, 14);
  EXPECT_FLOAT_EQ(out[9 * 2], 0.5f);     // the intro's last frame
  EXPECT_FLOAT_EQ(out[10 * 2], 0.001f);  // the loop's first, on the next frame
  EXPECT_FLOAT_EQ(out[13 * 2], 0.004f);
  std::vector<MixerNotice> n = Notices(mixer);
  ASSERT_EQ(n.size(), 2u);
  // The order matters: the end of the first voice is reported before the start of the second.
  EXPECT_EQ(n[0].kind, MixerNotice::Kind::Ended);
  EXPECT_EQ(n[1].kind, MixerNotice::Kind::Started);
  EXPECT_EQ(n[1].slot, 199);
}

TEST(Mixer, AChainedVoiceWaitsAcrossRenderCalls) {
  Mixer mixer;
  Start(mixer, 198, 1, Clip(1500));  // ends inside the second call's block
  Start(mixer, 199, 2, Clip(5, true), true, 0, 198);
  Render(mixer, 1024);
  EXPECT_EQ(mixer.ActiveGeneration(199), 0u);
  std::vector<float> out = Render(mixer, 1024);
  // The first voice has 1500 - 1024 = 476 frames left for the second call, so index 475 is its
  // last and 476 belongs to the loop.
  EXPECT_FLOAT_EQ(out[(1500 - 1024 - 1) * 2], 0.5f);
  EXPECT_FLOAT_EQ(out[(1500 - 1024) * 2], 0.001f);
  EXPECT_EQ(mixer.ActiveGeneration(199), 2u);
}

TEST(Mixer, AStartForAStoppedSlotStaysSilent) {
  Mixer mixer;
  mixer.Expect(4, 9);
  // Expecting 0 withdraws generation 9, so the start posted below matches nothing and is not
  // played.
  mixer.Expect(4, 0);  // stopped before its sound was decoded
  MixerCommand c;
  c.kind = MixerCommand::Kind::Start;
  c.slot = 4;
  c.generation = 9;
  c.clip = Clip(10);
  mixer.Post(std::move(c));
  std::vector<float> out = Render(mixer, 10);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(mixer.ActiveGeneration(4), 0u);
}

TEST(Mixer, AStopSilencesAtOnceAndHandsTheSoundBack) {
  Mixer mixer;
  // The test keeps its own share, to compare with the pointer that comes back in the notice.
  auto clip = Clip(100);
  Start(mixer, 7, 3, clip);
  Render(mixer, 10);
  MixerCommand stop;
  stop.kind = MixerCommand::Kind::Stop;
  stop.slot = 7;
  mixer.Post(std::move(stop));
  std::vector<float> out = Render(mixer, 10);
  EXPECT_EQ(out[0], 0.0f);
  std::vector<MixerNotice> n = Notices(mixer);
  ASSERT_EQ(n.size(), 1u);
  // A stopped voice reports Released, while one that reached its end reports Ended.
  EXPECT_EQ(n[0].kind, MixerNotice::Kind::Released);
  EXPECT_EQ(n[0].clip.get(), clip.get());
}

TEST(Mixer, AStreamVoicePlaysWhatItsRingHoldsAndEndsWhenDrained) {
  Mixer mixer;
  // The ring has room for 64 frames, so all 40 fit in a single write.
  auto stream = std::make_shared<AudioStream>(64);
  std::vector<float> frames(40 * 2, 0.25f);
  EXPECT_EQ(stream->Write(frames.data(), 40), 40u);
  mixer.Expect(kMovieSlot, 1);
  MixerCommand c;
  c.kind = MixerCommand::Kind::Start;
  c.slot = kMovieSlot;
  c.generation = 1;
  c.stream = stream;
  mixer.Post(std::move(c));
  std::vector<float> out = Render(mixer, 50);
  EXPECT_FLOAT_EQ(out[39 * 2], 0.25f);
  EXPECT_EQ(out[40 * 2], 0.0f);  // ran dry: silence, still playing
  EXPECT_EQ(mixer.ActiveGeneration(kMovieSlot), 1u);
  // An empty ring alone does not end the voice. Once the stream is finished, the next render finds
  // it drained and frees the slot; the silent frames are not counted as consumed.
  stream->Finish();
  Render(mixer, 10);
  EXPECT_EQ(mixer.ActiveGeneration(kMovieSlot), 0u);
  EXPECT_EQ(stream->FramesConsumed(), 40u);
}

TEST(Limiter, LeavesQuietSoundsAloneAndNeverPassesOne) {
  EXPECT_EQ(SoftLimit(0.3f), 0.3f);
  EXPECT_EQ(SoftLimit(kLimiterKnee), kLimiterKnee);  // the knee itself is untouched
  EXPECT_EQ(SoftLimit(-kLimiterKnee), -kLimiterKnee);
  // Above the knee the result is pressed down but stays over the knee, so loud samples keep their
  // order.
  EXPECT_GT(SoftLimit(0.9f), kLimiterKnee);
  EXPECT_LT(SoftLimit(0.9f), 0.9f);
  EXPECT_LE(SoftLimit(50.0f), 1.0f);
  EXPECT_GE(SoftLimit(-50.0f), -1.0f);
  EXPECT_LT(SoftLimit(1.2f), SoftLimit(1.3f));  // still rising
}

TEST(Limiter, ASumOfLoudVoicesStaysInRange) {
  Mixer mixer;
  // Eight voices of 0.5 add up to 4.0, far over the range, and the limiter has to bring that to
  // just under or at 1.
  for (int ch = 0; ch < 8; ++ch) Start(mixer, ch, static_cast<uint32_t>(ch + 1), Clip(10));
  std::vector<float> out = Render(mixer, 10);
  EXPECT_LE(out[0], 1.0f);
  EXPECT_GT(out[0], 0.95f);
}

}  // namespace
}  // namespace tarv::sound
