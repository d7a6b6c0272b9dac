// The video stream of a movie file, decoded with FFmpeg frame by frame
// against the time since the movie started.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/platform/pixel_buffer.h"
#include "sound/movie_audio_decoder.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace tarv {

class MovieDecoder {
 public:
  MovieDecoder() = default;
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  // Opens the file and its first video stream and decodes the first frame;
  // false when there is no video that can be decoded. With an `audio_rate`
  // its sound is decoded too, at that rate.
  [[nodiscard]] bool Open(const std::string& path, int audio_rate = 0);
  // The movie has sound that can be decoded.
  bool HasAudio() const { return audio_ != nullptr; }
  // The sound decoded so far and not yet taken (stereo float frames).
  std::vector<float>* Audio() { return audio_ ? &audio_->Samples() : nullptr; }
  // Makes the frame due `ms` after the start the current one, decoding the
  // frames before it; true when the current frame changed.
  bool AdvanceTo(int64_t ms);
  // No frame comes after the current one.
  bool Ended() const { return input_done_ && !pending_ready_; }
  // When the current frame's time is over, in ms from the start.
  int64_t CurrentEndMs() const { return current_end_ms_; }
  // Back to the first frame; false when the file cannot be read again.
  bool Rewind();
  // The current frame scaled to width x height into `out`.
  bool Render(shell::PixelBuffer& out, int32_t width, int32_t height);

 private:
  void Close();
  bool DecodeNext();  // the next frame into pending_
  int64_t PendingMs() const;

  std::string path_;
  int audio_rate_ = 0;
  std::unique_ptr<MovieAudioDecoder> audio_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  SwsContext* scaler_ = nullptr;
  AVFrame* current_ = nullptr;
  AVFrame* pending_ = nullptr;
  AVPacket* packet_ = nullptr;
  int stream_ = -1;
  double seconds_per_tick_ = 0;
  int64_t first_pts_ = 0;
  bool first_pts_known_ = false;
  int64_t frames_taken_ = 0;
  int64_t current_end_ms_ = 0;
  double frame_ms_ = 40;  // for frames without a time stamp
  bool pending_ready_ = false;
  bool has_frame_ = false;
  bool flushing_ = false;
  bool input_done_ = false;
  std::vector<uint8_t> scaled_;  // top-down BGR rows
};

}  // namespace tarv
