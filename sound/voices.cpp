/*
 * Turns script-side requests into mixer commands and keeps one route record per slot in step with
 * them. A start takes a new generation number, tells the mixer to expect it, and hands over either
 * a clip decoded in a worker job or a stream. The mixer answers with notices, which
 * NoticeEndedSounds drains to update the records and write end, switch and loop lines; StopVoice
 * and VoicePlaying drain them too, so that they act on current records. The records have no lock
 * and belong to the script thread, while a clip passes between threads under its holder's mutex.
 */
#include "sound/voices.h"

#include "sound/midi.h"

namespace tarv::sound {
namespace {

constexpr uint32_t kFramesPerMs = kMixRate / 1000;
constexpr uint32_t kLevelRampFrames = 5 * kFramesPerMs;
constexpr size_t kStreamBufferFrames = kMixRate / 2;

const char* ReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::Command:
      return "command";
    case StopReason::Replace:
      return "replace";
    case StopReason::StopAll:
      return "stopall";
    case StopReason::Load:
      return "load";
    case StopReason::Reset:
      return "reset";
    case StopReason::Click:
      return "click";
    case StopReason::Quit:
      return "quit";
  }
  return "command";
}

void PostStart(Mixer& mixer, int slot, uint32_t generation, std::shared_ptr<const PcmClip> clip,
               std::shared_ptr<AudioStream> stream, bool loop, int32_t attenuation,
               int after_slot = -1) {
  MixerCommand start;
  start.kind = MixerCommand::Kind::Start;
  start.slot = static_cast<int16_t>(slot);
  start.generation = generation;
  start.clip = std::move(clip);
  start.stream = std::move(stream);
  start.loop = loop;
  // Start and target level are equal, so the voice begins without a glide; a fade needs a later
  // Level command.
  start.fromAttenuation = attenuation;
  start.toAttenuation = attenuation;
  start.afterSlot = static_cast<int16_t>(after_slot);
  mixer.Post(std::move(start));
}

std::string StartFields(const std::string& file, bool loop, int32_t attenuation) {
  return "file=" + file + "\tloop=" + (loop ? "1" : "0") + "\tatt=" + std::to_string(attenuation);
}

// The clip's start + k lengths, exactly, from the file's own length.
uint32_t ClipLoopMs(uint32_t start, const PcmClip& clip, uint64_t k) {
  if (clip.sourceRate == 0) return start;
  // Multiplying before dividing keeps rounding from piling up: 1000 frames at 44100 Hz put the
  // third loop point at 68 ms, where adding 22 ms three times would give 66.
  return start + static_cast<uint32_t>(k * clip.sourceFrames * 1000 / clip.sourceRate);
}

void LogLoops(EngineState& state, SoundSystem& sys, int slot, RouteVoice& r) {
  if (r.chained) return;  // not started yet
  uint32_t now = sys.Now();
  if (r.clip) {
    std::shared_ptr<const PcmClip> clip;
    {
      std::lock_guard<std::mutex> lock(r.clip->mutex);
      clip = r.clip->clip;
    }
    // The clip is null while the worker has not stored it, and a later pass tries again. A clip of
    // no frames would give the same time for every k and never leave the loop below.
    if (!clip || clip->sourceFrames == 0) return;
    // Catches up on each repeat since the last pass, with its own computed time: a 400 ms clip
    // started at 1000 and checked at 1900 gets lines at 1400 and 1800.
    while (static_cast<int32_t>(now - ClipLoopMs(r.startMs, *clip, r.loopsLogged + 1)) >= 0) {
      ++r.loopsLogged;
      sys.Log().Write(ClipLoopMs(r.startMs, *clip, r.loopsLogged), RouteName(slot),
                      LogChannel(state, slot), "loop");
    }
  } else if (r.stream) {
    std::vector<uint64_t> points = r.stream->LoopPoints();
    uint64_t consumed = r.stream->FramesConsumed();
    while (r.loopsLogged < points.size() && points[r.loopsLogged] <= consumed) {
      uint64_t at = points[r.loopsLogged++];
      sys.Log().Write(r.startMs + static_cast<uint32_t>(at / kFramesPerMs), RouteName(slot),
                      LogChannel(state, slot), "loop");
    }
  }
}

}  // namespace

int LogChannel(EngineState& state, int slot) {
  if (slot < kEffectChannelCount) return slot;
  if (slot == kCdSlot) return state.sound.cdTrack;
  return -1;
}

void StartVoice(EngineState& state, int slot, OpenedSound&& sound, const std::string& log_file,
                bool loop, int32_t attenuation, bool play, double start_seconds, int after_slot) {
  SoundSystem& sys = Sound(state);
  RouteVoice& r = sys.Route(slot);
  // Must come before the record is cleared, because StopVoice does nothing for a slot that is
  // neither playing nor loaded.
  if (r.playing || r.loaded) StopVoice(state, slot, StopReason::Replace);
  r = RouteVoice();
  uint32_t generation = sys.NextGeneration();
  r.generation = generation;
  r.file = log_file;
  r.loops = loop;
  r.startMs = sys.Now();
  r.attenuation = attenuation;
  r.playing = play;
  r.loaded = slot < kEffectChannelCount;
  r.chained = after_slot >= 0;
  Mixer& mixer = sys.GetMixer();
  // Set before the job is queued, because a clip's Start command is posted from there. A sound
  // that is just loaded expects 0, the value StopVoice also sets.
  mixer.Expect(slot, play ? generation : 0);
  bool clip_route = slot < kEffectChannelCount || slot == kWaveSlot;
  if (clip_route && sound.decoder) {
    auto holder = std::make_shared<ClipHolder>();
    r.clip = holder;
    // std::function needs a closure that can be copied, so the decoder is held by a shared
    // pointer.
    std::shared_ptr<FileDecoder> decoder(std::move(sound.decoder));
    // The job uses the holder and the mixer but not the route record, which may describe another
    // sound by the time the decode is done. The mixer outlives the job because the sound system
    // joins its worker before its members are destroyed.
    sys.RunJob([&mixer, holder, decoder, slot, generation, loop, attenuation, play, after_slot] {
      std::shared_ptr<const PcmClip> clip = DecodeRest(*decoder);
      {
        std::lock_guard<std::mutex> lock(holder->mutex);
        holder->clip = clip;
        holder->ready = true;
      }
      if (play) PostStart(mixer, slot, generation, clip, nullptr, loop, attenuation, after_slot);
    });
  } else {
    std::unique_ptr<StreamProducer> producer;
    if (sound.midi) {
      producer = MakeMidiProducer(sound.bytes, loop);
    } else if (sound.decoder) {
      if (start_seconds > 0) (void)sound.decoder->Seek(start_seconds);
      producer = MakeDecoderProducer(std::move(sound.decoder), loop);
    }
    if (producer) {
      auto stream = std::make_shared<AudioStream>(std::move(producer), kStreamBufferFrames);
      r.stream = stream;
      // Added before the Start command is posted, so that when following the clock the stream has
      // been filled once before the mixer hears of it. That command passes false for looping
      // because the producer was given the flag.
      sys.AddStream(stream);
      PostStart(mixer, slot, generation, nullptr, std::move(stream), false, attenuation);
    }
  }
  if (after_slot >= 0) {
    // Written when it takes over (the switch line).
  } else if (play) {
    sys.Log().Write(r.startMs, RouteName(slot), LogChannel(state, slot), "start",
                    StartFields(log_file, loop, attenuation));
  } else {
    sys.Log().Write(r.startMs, RouteName(slot), LogChannel(state, slot), "load",
                    "file=" + log_file);
  }
}

std::shared_ptr<AudioStream> StartFedVoice(EngineState& state, int slot,
                                           const std::string& log_file, int32_t attenuation,
                                           size_t capacity_frames) {
  SoundSystem& sys = Sound(state);
  RouteVoice& r = sys.Route(slot);
  if (r.playing || r.loaded) StopVoice(state, slot, StopReason::Replace);
  r = RouteVoice();
  r.generation = sys.NextGeneration();
  r.file = log_file;
  r.startMs = sys.Now();
  r.attenuation = attenuation;
  r.playing = true;
  // Not given to AddStream, so the worker does not fill it; the frames come from the caller.
  auto stream = std::make_shared<AudioStream>(capacity_frames);
  r.stream = stream;
  sys.GetMixer().Expect(slot, r.generation);
  PostStart(sys.GetMixer(), slot, r.generation, nullptr, stream, false, attenuation);
  sys.Log().Write(r.startMs, RouteName(slot), LogChannel(state, slot), "start",
                  StartFields(log_file, false, attenuation));
  return stream;
}

void PlayLoadedVoice(EngineState& state, int slot, bool loop, int32_t attenuation) {
  SoundSystem& sys = Sound(state);
  RouteVoice& r = sys.Route(slot);
  if (!r.loaded || !r.clip) return;
  if (r.playing) {
    // Starting a playing channel again restarts it.
    sys.GetMixer().Expect(slot, 0);
    MixerCommand stop;
    stop.kind = MixerCommand::Kind::Stop;
    stop.slot = static_cast<int16_t>(slot);
    sys.GetMixer().Post(std::move(stop));
  }
  uint32_t generation = sys.NextGeneration();
  r.generation = generation;
  r.loops = loop;
  r.playing = true;
  r.startMs = sys.Now();
  r.loopsLogged = 0;
  r.attenuation = attenuation;
  r.ownAttenuation = -1;
  Mixer& mixer = sys.GetMixer();
  mixer.Expect(slot, generation);
  std::shared_ptr<ClipHolder> holder = r.clip;
  // After the decoding job, in order, so the clip is there.
  sys.RunJob([&mixer, holder, slot, generation, loop, attenuation] {
    std::shared_ptr<const PcmClip> clip;
    {
      std::lock_guard<std::mutex> lock(holder->mutex);
      clip = holder->clip;
    }
    if (clip) PostStart(mixer, slot, generation, clip, nullptr, loop, attenuation);
  });
  sys.Log().Write(r.startMs, RouteName(slot), LogChannel(state, slot), "start",
                  StartFields(r.file, loop, attenuation));
}

bool StopVoice(EngineState& state, int slot, StopReason reason) {
  SoundSystem* sys = SoundIfStarted(state);
  if (!sys) return false;
  RouteVoice& r = sys->Route(slot);
  if (!r.playing && !r.loaded) return false;
  NoticeEndedSounds(state);
  // Worked out again because the drain may have found the sound ended. Its end line is then
  // written and the record cleared, so no stop line follows and the caller gets false. Channels
  // 197 to 199 stay loaded after an end and do get a stop line.
  bool was = r.playing || r.loaded;
  sys->GetMixer().Expect(slot, 0);
  MixerCommand stop;
  stop.kind = MixerCommand::Kind::Stop;
  stop.slot = static_cast<int16_t>(slot);
  sys->GetMixer().Post(std::move(stop));
  if (was) {
    sys->Log().Write(sys->Now(), RouteName(slot), LogChannel(state, slot), "stop",
                     std::string("reason=") + ReasonName(reason));
  }
  // Drops the route's hold on the clip or stream. Once nothing else holds a stream, FillStreams
  // takes it off its list.
  r = RouteVoice();
  return was;
}

void SetVoiceLevel(EngineState& state, int slot, int32_t attenuation, bool write_log) {
  SoundSystem* sys = SoundIfStarted(state);
  if (!sys) return;
  RouteVoice& r = sys->Route(slot);
  if (!r.playing && !r.loaded) return;
  r.attenuation = attenuation;
  MixerCommand level;
  level.kind = MixerCommand::Kind::Level;
  level.slot = static_cast<int16_t>(slot);
  level.generation = r.generation;
  level.toAttenuation = attenuation;
  level.rampFrames = kLevelRampFrames;
  sys->GetMixer().Post(std::move(level));
  if (write_log && r.playing) {
    sys->Log().Write(sys->Now(), RouteName(slot), LogChannel(state, slot), "level",
                     "att=" + std::to_string(attenuation));
  }
}

void RampVoiceLevel(EngineState& state, int slot, int32_t attenuation, uint32_t ms) {
  SoundSystem* sys = SoundIfStarted(state);
  if (!sys) return;
  RouteVoice& r = sys->Route(slot);
  if (!r.playing) return;
  // Holds the target from the outset, not the level of the moment during the glide.
  r.attenuation = attenuation;
  MixerCommand level;
  level.kind = MixerCommand::Kind::Level;
  level.slot = static_cast<int16_t>(slot);
  level.generation = r.generation;
  level.toAttenuation = attenuation;
  level.rampFrames = ms * kFramesPerMs;
  sys->GetMixer().Post(std::move(level));
}

void LogSkipped(EngineState& state, int slot, std::string_view reason, std::string_view file) {
  SoundSystem& sys = Sound(state);
  std::string fields = "reason=" + std::string(reason);
  if (!file.empty()) fields += "\tfile=" + std::string(file);
  sys.Log().Write(sys.Now(), RouteName(slot), LogChannel(state, slot), "skipped", fields);
}

void StopForEmptyName(EngineState& state, int slot) {
  if (!StopVoice(state, slot, StopReason::Command)) LogSkipped(state, slot, "empty");
}

bool VoicePlaying(EngineState& state, int slot) {
  SoundSystem* sys = SoundIfStarted(state);
  if (!sys) return false;
  NoticeEndedSounds(state);
  return sys->Route(slot).playing;
}

void NoticeEndedSounds(EngineState& state) {
  SoundSystem* sys = SoundIfStarted(state);
  if (!sys) return;
  MixerNotice notice;
  while (sys->GetMixer().TakeNotice(notice)) {
    if (notice.kind == MixerNotice::Kind::Ended) {
      int slot = notice.slot;
      RouteVoice& r = sys->Route(slot);
      // A notice can be read after its slot was stopped or restarted. If generation 7 was replaced
      // by 8, an end for 7 is ignored and 8 goes on playing.
      if (r.playing && r.generation == notice.generation) {
        if (r.loops) LogLoops(state, *sys, slot, r);
        uint32_t end = r.startMs;
        std::shared_ptr<const PcmClip> clip;
        if (r.clip) {
          std::lock_guard<std::mutex> lock(r.clip->mutex);
          clip = r.clip->clip;
        }
        // The end is computed, not taken from the time of this pass: 22050 frames at 44100 Hz
        // started at 2000 end at 2500, even when noticed at 2520. A stream goes by the frame count
        // in the notice.
        end = clip ? ClipLoopMs(r.startMs, *clip, 1)
                   : r.startMs + static_cast<uint32_t>(notice.frames / kFramesPerMs);
        sys->Log().Write(end, RouteName(slot), LogChannel(state, slot), "end");
        r.playing = false;
        if (slot == kMp3Slot && state.sound.mp3IsVoice) {
          // The flag is kept twice, for the script side and for the worker. Clearing both lets
          // Duck change the MP3 slot's level again.
          state.sound.mp3IsVoice = 0;
          sys->mp3IsVoice = 0;
        }
        // Finished effect channels are released, but for 197 to 199.
        if (slot >= kEffectChannelCount || slot < 197) r = RouteVoice();
      }
    } else if (notice.kind == MixerNotice::Kind::Started && notice.slot == 199) {
      // The loop of loop-BGM took over from its intro.
      RouteVoice& loop = sys->Route(199);
      RouteVoice& intro = sys->Route(198);
      if (loop.generation == notice.generation) {
        // Works even when the intro's end was noticed first, because a finished channel 198 keeps
        // its record and clip.
        uint32_t length = intro.clip ? intro.clip->LengthMs() : 0;
        // An intro begun at 5000 that lasts 1200 ms puts the loop's start at 6200, however late
        // the notice is read. LogLoops counts repeats from there once `chained` is off.
        loop.startMs = sys->loopIntroStartMs.load() + length;
        loop.chained = false;
        sys->Log().Write(loop.startMs, "se", 199, "switch", "file=" + loop.file);
      }
    }
    notice = MixerNotice();  // lets go of what the voice held, here
  }
  // Done after the drain, so a loop that has just taken over or ended is seen as such.
  for (int slot = 0; slot < kVoiceSlotCount; ++slot) {
    RouteVoice& r = sys->Route(slot);
    if (r.playing && r.loops) LogLoops(state, *sys, slot, r);
  }
}

}  // namespace tarv::sound
