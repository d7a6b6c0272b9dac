// The SDL backend's audio device: one output at 48 kHz, stereo float, whose
// callback pulls the engine's mixer.
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {
namespace {

void PullMixer(void* userdata, Uint8* stream, int length) {
  auto* renderer = static_cast<AudioRenderer*>(userdata);
  renderer->RenderAudio(reinterpret_cast<float*>(stream),
                        static_cast<uint32_t>(length) / (2 * sizeof(float)));
}

}  // namespace

bool SdlPlatform::OpenAudio(AudioRenderer* renderer, std::string& error) {
  CloseAudio();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 512;  // about 11 ms
  wanted.callback = PullMixer;
  wanted.userdata = renderer;
  SDL_AudioSpec got{};
  // SDL converts if the device wants another format; the mixer's stays.
  audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (audio_device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(audio_device_, 0);
  return true;
}

void SdlPlatform::CloseAudio() {
  if (audio_device_ == 0) return;
  SDL_CloseAudioDevice(audio_device_);
  audio_device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tarv::shell
