/*
 * Demuxes and decodes one movie through FFmpeg, holding two frames: the current one, which Render
 * scales, and one decoded ahead, whose time tells whether it is due. AdvanceTo drives the work:
 * DecodeNext feeds packets until a picture comes out, PendingMs dates it, and due frames move from
 * pending to current. Sound packets met on the way go to the audio decoder, so sound arrives as
 * pictures are pulled. AdvanceTo needs a successful Open; Close brings the object back to a state
 * Open can start from.
 */
#include "sound/movie_decoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace tarv {

MovieDecoder::~MovieDecoder() {
  Close();
}

// The FFmpeg free calls accept null and clear the pointers given by address, so this works after
// an Open that stopped halfway and when run twice. path_ and audio_rate_ are kept.
void MovieDecoder::Close() {
  sws_freeContext(scaler_);
  scaler_ = nullptr;
  av_frame_free(&current_);
  av_frame_free(&pending_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  audio_.reset();
  avformat_close_input(&format_);
  stream_ = -1;
  first_pts_ = 0;
  first_pts_known_ = false;
  frames_taken_ = 0;
  current_end_ms_ = 0;
  frame_ms_ = 40;
  pending_ready_ = false;
  has_frame_ = false;
  flushing_ = false;
  input_done_ = false;
}

bool MovieDecoder::Open(const std::string& path, int audio_rate) {
  path_ = path;
  audio_rate_ = audio_rate;
  // Broken clips are the engine's business to report, not the library's.
  av_log_set_level(AV_LOG_QUIET);
  // Expects a closed decoder. A failed return leaves what was acquired so far for Close to
  // release.
  if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(format_, nullptr) < 0) return false;
  const AVCodec* decoder = nullptr;
  stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream_ < 0 || !decoder) return false;
  AVStream* stream = format_->streams[stream_];
  codec_ = avcodec_alloc_context3(decoder);
  if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0) return false;
  if (avcodec_open2(codec_, decoder, nullptr) < 0) return false;
  seconds_per_tick_ = av_q2d(stream->time_base);
  if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0) {
    // 25 frames per second give 40 ms, 50 give 20.
    frame_ms_ = 1000.0 / av_q2d(stream->avg_frame_rate);
  }
  const int audio = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, stream_, nullptr, 0);
  if (audio >= 0 && audio_rate > 0) {
    audio_ = std::make_unique<MovieAudioDecoder>();
    // Sound that cannot be opened leaves a silent movie rather than failing the whole Open.
    if (!audio_->Open(format_, audio, audio_rate)) audio_.reset();
  }
  current_ = av_frame_alloc();
  pending_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!current_ || !pending_ || !packet_) return false;
  // A clip is playable once its first picture decodes.
  AdvanceTo(0);
  return has_frame_ && codec_->width > 0 && codec_->height > 0;
}

bool MovieDecoder::DecodeNext() {
  for (;;) {
    int r = avcodec_receive_frame(codec_, pending_);
    if (r == 0) return true;
    // EAGAIN asks for more input. Another error, or EAGAIN once flushing has begun, means no
    // further picture.
    if (r != AVERROR(EAGAIN) || flushing_) return false;
    if (av_read_frame(format_, packet_) < 0) {
      flushing_ = true;
      // A null packet drains the decoder, so frames held back for reordering still come out. A
      // read error is treated like the end of the file.
      avcodec_send_packet(codec_, nullptr);
      if (audio_) audio_->Decode(nullptr);
      continue;
    }
    // A packet the decoder refuses is skipped: the next one may decode.
    if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
    if (audio_ && packet_->stream_index == audio_->Stream()) audio_->Decode(packet_);
    av_packet_unref(packet_);
  }
}

int64_t MovieDecoder::PendingMs() const {
  const int64_t pts = pending_->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE || !first_pts_known_) {
    // Counts instead of reading a stamp: with two frames taken at 40 ms each, this one is due at
    // 80.
    return static_cast<int64_t>(static_cast<double>(frames_taken_) * frame_ms_);
  }
  return static_cast<int64_t>(static_cast<double>(pts - first_pts_) * seconds_per_tick_ * 1000.0);
}

bool MovieDecoder::AdvanceTo(int64_t ms) {
  bool changed = false;
  for (;;) {
    if (!pending_ready_) {
      if (input_done_ || !DecodeNext()) {
        input_done_ = true;
        return changed;
      }
      pending_ready_ = true;
      if (!first_pts_known_ && pending_->best_effort_timestamp != AV_NOPTS_VALUE) {
        first_pts_ = pending_->best_effort_timestamp;
        first_pts_known_ = true;
      }
    }
    // The first frame shows from the start, whatever its time stamp.
    const int64_t due = PendingMs();
    // With frames at 0, 40, 80 and 120, AdvanceTo(100) ends with 80 as current and 120 pending;
    // those before are decoded but never shown.
    if (has_frame_ && due > ms) return changed;
    const int64_t duration =
        pending_->pkt_duration > 0
            ? static_cast<int64_t>(static_cast<double>(pending_->pkt_duration) * seconds_per_tick_ *
                                   1000.0)
            : static_cast<int64_t>(frame_ms_);
    current_end_ms_ = std::max(due, int64_t{0}) + duration;
    // av_frame_move_ref overwrites its target without releasing it, so the old picture must be
    // dropped first.
    av_frame_unref(current_);
    av_frame_move_ref(current_, pending_);
    pending_ready_ = false;
    has_frame_ = true;
    ++frames_taken_;
    changed = true;
  }
}

bool MovieDecoder::Rewind() {
  // Opening the file again starts exactly at its first frame, which a seek
  // in a stream without an index does not promise.
  const std::string path = path_;
  const int audio_rate = audio_rate_;
  Close();
  return Open(path, audio_rate);
}

bool MovieDecoder::Render(shell::PixelBuffer& out, int32_t width, int32_t height) {
  if (!has_frame_ || width <= 0 || height <= 0) return false;
  // The context is reused while sizes and pixel format stay the same, and replaced when they
  // change.
  scaler_ = sws_getCachedContext(scaler_, current_->width, current_->height,
                                 static_cast<AVPixelFormat>(current_->format), width, height,
                                 AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler_) return false;
  const int row_bytes = width * 3;
  scaled_.resize(static_cast<size_t>(row_bytes) * height);
  uint8_t* planes[4] = {scaled_.data(), nullptr, nullptr, nullptr};
  int strides[4] = {row_bytes, 0, 0, 0};
  if (sws_scale(scaler_, current_->data, current_->linesize, 0, current_->height, planes,
                strides) != height) {
    return false;
  }
  if (out.width != width || out.height != height) out.Reset(width, height);
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(out.RowFromTop(y), scaled_.data() + static_cast<size_t>(y) * row_bytes,
                static_cast<size_t>(row_bytes));
  }
  return true;
}

}  // namespace tarv
