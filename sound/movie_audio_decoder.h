// A movie's sound stream decoded with FFmpeg and converted to interleaved
// stereo float at the mixer's rate.
#pragma once

#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace tarv {

class MovieAudioDecoder {
 public:
  MovieAudioDecoder() = default;
  ~MovieAudioDecoder();
  MovieAudioDecoder(const MovieAudioDecoder&) = delete;
  MovieAudioDecoder& operator=(const MovieAudioDecoder&) = delete;

  // Prepares the decoder of stream `stream` of the open file; false when it
  // cannot be decoded (the movie then plays without sound).
  [[nodiscard]] bool Open(AVFormatContext* format, int stream, int rate);
  int Stream() const { return stream_; }
  // Decodes one packet of the stream; null drains the decoder at the end.
  void Decode(const AVPacket* packet);
  // The frames decoded and not yet taken (stereo: two floats a frame).
  std::vector<float>& Samples() { return samples_; }

 private:
  void Convert();
  // Converts `in_frames` frames (none: what the resampler holds) and
  // appends them as stereo.
  void Append(const uint8_t** in, int in_frames, int capacity);

  AVCodecContext* codec_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVFrame* frame_ = nullptr;
  int stream_ = -1;
  int rate_ = 0;
  bool mono_ = false;
  std::vector<float> converted_;  // one conversion, in the stream's layout
  std::vector<float> samples_;
};

}  // namespace tarv
