/*
 * Renders a MIDI file held in memory to interleaved stereo floats, on demand, through a FluidSynth
 * synthesiser and player. The first Produce call builds both through Start; each call then checks
 * whether the song is over, restarts it when looping, and renders at most 64 frames. The player is
 * timed by rendered samples, so the song advances only as Produce is called. A return of 0 means
 * the song has ended or something failed.
 */
#include "sound/midi.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sound/pcm_clip.h"

namespace tarv::sound {
namespace {

constexpr const char* kDebianSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

bool IsFile(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

void QuietFluidSynth() {
  // FluidSynth's log functions are global to the process, so one pass serves all producers,
  // whichever thread comes first.
  static std::atomic<bool> done{false};
  if (done.exchange(true)) return;
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
}

void WarnOnceWithoutSoundfont() {
  static std::atomic<bool> warned{false};
  if (warned.exchange(true)) return;
  std::fprintf(stderr,
               "tarv: no soundfont (set TARV_SOUNDFONT or install timgm6mb-soundfont); "
               "MIDI music plays silent\n");
}

class MidiProducer final : public StreamProducer {
 public:
  MidiProducer(SoundBytes bytes, bool loop) : bytes_(std::move(bytes)), loop_(loop) {}
  ~MidiProducer() override {
    // Deleted in the reverse of their creation, because the player uses the synthesiser and the
    // synthesiser uses the settings. The null tests cover a producer that never started or whose
    // Start stopped halfway.
    if (player_) delete_fluid_player(player_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }

  size_t Produce(float* out, size_t frames, bool& looped) override {
    if (!started_ && !Start()) return 0;
    if (SongOver()) {
      // A pass that produced no frames is not restarted; otherwise a song that is over at once
      // would loop forever without giving sound.
      if (!loop_ || !produced_any_ || !Restart()) return 0;
      looped = true;
      produced_any_ = false;
    }
    // Render in small pieces so the end of the song is noticed close to it.
    size_t n = frames < 64 ? frames : 64;
    // Left and right share one buffer: left starts at index 0, right at 1, both with a stride of
    // 2, which gives interleaved frames.
    if (fluid_synth_write_float(synth_, static_cast<int>(n), out, 0, 2, out, 1, 2) != FLUID_OK) {
      return 0;
    }
    produced_any_ = true;
    return n;
  }

 private:
  // The song ends with its last event; the player itself would run on for
  // seconds of silence after it.
  bool SongOver() {
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
    int total = fluid_player_get_total_ticks(player_);
    // The total can still be 0 before the player has loaded the song; without the first test, tick
    // 0 of 0 would count as the end.
    return total > 0 && fluid_player_get_current_tick(player_) >= total;
  }

  bool Start() {
    started_ = true;
    QuietFluidSynth();
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    // The settings have to be in place before new_fluid_synth, which reads them as it builds the
    // synthesiser.
    fluid_settings_setnum(settings_, "synth.sample-rate", kMixRate);
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return false;
    std::string font = SoundfontPath();
    // A missing font is not a failure: the player still keeps time over silence, so the music
    // lasts as long as it should.
    if (font.empty() || fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED) {
      WarnOnceWithoutSoundfont();
    }
    return Restart();
  }

  bool Restart() {
    if (player_) {
      fluid_player_stop(player_);
      delete_fluid_player(player_);
      // The reset silences notes still held and restores controllers, so nothing of the last pass
      // carries into the next.
      fluid_synth_system_reset(synth_);
    }
    player_ = new_fluid_player(synth_);
    if (!player_) return false;
    if (fluid_player_add_mem(player_, bytes_->data(), bytes_->size()) != FLUID_OK) return false;
    return fluid_player_play(player_) == FLUID_OK;
  }

  SoundBytes bytes_;
  bool loop_;
  bool started_ = false;
  bool produced_any_ = false;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
};

}  // namespace

std::string SoundfontPath() {
  const char* chosen = std::getenv("TARV_SOUNDFONT");
  // A path that is set but is no regular file gives an empty result and does not fall back to the
  // Debian font; a variable set to nothing counts as unset.
  if (chosen && *chosen) return IsFile(chosen) ? chosen : "";
  return IsFile(kDebianSoundfont) ? kDebianSoundfont : "";
}

bool LooksLikeMidi(const std::vector<uint8_t>& bytes) {
  if (bytes.size() >= 14 && std::memcmp(bytes.data(), "MThd", 4) == 0) return true;
  // RIFF-wrapped MIDI ("RMID").
  return bytes.size() >= 34 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
         std::memcmp(bytes.data() + 8, "RMID", 4) == 0;
}

std::unique_ptr<StreamProducer> MakeMidiProducer(SoundBytes bytes, bool loop) {
  return std::make_unique<MidiProducer>(std::move(bytes), loop);
}

}  // namespace tarv::sound
