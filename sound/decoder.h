// Sound files decoded with FFmpeg's libraries (WAV in every PCM and ADPCM
// form, MP3 inside WAV, OGG Vorbis, MP3, FLAC ...) from bytes in memory,
// converted to the mixer's format: stereo float at 48 kHz.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/audio_stream.h"
#include "sound/pcm_clip.h"

namespace tarv::sound {

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

class FileDecoder {
 public:
  // Opens the bytes as a sound file; null with the reason when no audio
  // stream in them can be decoded.
  static std::unique_ptr<FileDecoder> Open(SoundBytes bytes, std::string& reason);
  ~FileDecoder();
  FileDecoder(const FileDecoder&) = delete;
  FileDecoder& operator=(const FileDecoder&) = delete;

  // Writes up to `frames` frames; fewer only at the end of the file.
  size_t Read(float* out, size_t frames);
  // Back to the start (or to `seconds` into the file); false when the file
  // cannot seek.
  bool Seek(double seconds);
  uint32_t SourceRate() const;
  // Frames of the file's own rate decoded so far.
  uint64_t SourceFramesDecoded() const;

 private:
  struct Impl;
  explicit FileDecoder(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Decodes the whole file into a clip; null with the reason on failure.
std::shared_ptr<PcmClip> DecodeClip(SoundBytes bytes, std::string& reason);
// Decodes what is left of an opened decoder into a clip.
std::shared_ptr<PcmClip> DecodeRest(FileDecoder& decoder);

// A stream producer over a decoder, looping back to the start when asked.
std::unique_ptr<StreamProducer> MakeDecoderProducer(std::unique_ptr<FileDecoder> decoder,
                                                    bool loop);

}  // namespace tarv::sound
