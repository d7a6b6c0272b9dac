// Movie clips the tests make themselves with FFmpeg: an AVI of uncompressed
// frames, each one colour, with an optional tone as 16-bit sound.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace tarv::testing {

// The pictures last frameColours.size() / framesPerSecond: five colours at 10 a second make half a
// second. The sound has its own length and may run past them.
struct ClipLayout {
  int32_t width = 16, height = 8;
  int32_t framesPerSecond = 10;
  std::vector<uint32_t> frameColours;  // 0xRRGGBB, one frame each
  double soundSeconds = 0;             // 0: no sound
  int32_t soundRate = 22050;
};

namespace clip_detail {

// Owns the codec context only; the stream belongs to the format context. Freeing a null context is
// allowed, so an encoder that was never opened needs no special case.
struct Encoder {
  AVCodecContext* context = nullptr;
  AVStream* stream = nullptr;
  ~Encoder() { avcodec_free_context(&context); }
};

// The setup has to run before the codec is opened, and the parameters are copied to the stream
// after it, so that they include what opening filled in. Being a plain function pointer, setup
// cannot capture and gets the layout as an argument.
inline bool OpenEncoder(AVFormatContext* out, Encoder& e, AVCodecID id,
                        void (*setup)(AVCodecContext*, const ClipLayout&),
                        const ClipLayout& layout) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) return false;
  e.context = avcodec_alloc_context3(codec);
  e.stream = avformat_new_stream(out, nullptr);
  if (!e.context || !e.stream) return false;
  setup(e.context, layout);
  if (avcodec_open2(e.context, codec, nullptr) < 0) return false;
  e.stream->time_base = e.context->time_base;
  return avcodec_parameters_from_context(e.stream->codecpar, e.context) >= 0;
}

// Hands over one frame and writes the packets that come out of it. A null frame tells the encoder
// that no more follow, which brings out what it still holds.
inline bool Send(AVFormatContext* out, Encoder& e, AVFrame* frame) {
  if (avcodec_send_frame(e.context, frame) < 0) return false;
  AVPacket* packet = av_packet_alloc();
  while (avcodec_receive_packet(e.context, packet) == 0) {
    // Writing the header may change a stream's time base, so timestamps are converted from the
    // encoder's units for each packet.
    av_packet_rescale_ts(packet, e.context->time_base, e.stream->time_base);
    packet->stream_index = e.stream->index;
    // The call takes over the packet's data and leaves it blank, so the same packet serves the
    // next round.
    if (av_interleaved_write_frame(out, packet) < 0) {
      av_packet_free(&packet);
      return false;
    }
  }
  av_packet_free(&packet);
  return true;
}

}  // namespace clip_detail

// Writes the clip; false when FFmpeg cannot.
inline bool WriteClip(const std::string& path, const ClipLayout& layout) {
  using namespace clip_detail;
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "avi", path.c_str()) < 0) return false;
  bool ok = true;
  {
    // Both encoders live in this inner block and are freed before the format context is.
    Encoder video, audio;
    ok = OpenEncoder(
        out, video, AV_CODEC_ID_RAWVIDEO,
        [](AVCodecContext* c, const ClipLayout& s) {
          c->width = s.width;
          c->height = s.height;
          c->pix_fmt = AV_PIX_FMT_BGR24;
          c->time_base = {1, s.framesPerSecond};
        },
        layout);
    // Without sound the audio context stays null, and the code below takes that as the sign to
    // write none.
    if (ok && layout.soundSeconds > 0) {
      ok = OpenEncoder(
          out, audio, AV_CODEC_ID_PCM_S16LE,
          [](AVCodecContext* c, const ClipLayout& s) {
            c->sample_rate = s.soundRate;
            c->sample_fmt = AV_SAMPLE_FMT_S16;
            c->ch_layout = AV_CHANNEL_LAYOUT_MONO;
            c->time_base = {1, s.soundRate};
          },
          layout);
    }
    // The streams must be complete before the header is written, so this follows both OpenEncoder
    // calls.
    ok = ok && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
         avformat_write_header(out, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    const int64_t samples = static_cast<int64_t>(layout.soundSeconds * layout.soundRate);
    int64_t written = 0;
    // The format and size are set anew each round because av_frame_unref clears them.
    for (size_t i = 0; ok && i < layout.frameColours.size(); ++i) {
      frame->format = AV_PIX_FMT_BGR24;
      frame->width = layout.width;
      frame->height = layout.height;
      ok = av_frame_get_buffer(frame, 0) >= 0;
      const uint32_t c = layout.frameColours[i];
      for (int32_t y = 0; ok && y < layout.height; ++y) {
        for (int32_t x = 0; x < layout.width; ++x) {
          // A row may be padded, so the step between rows is linesize and not width * 3. The bytes
          // are blue, green, red: 0xFF0000 becomes 0, 0, 255.
          uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 3;
          p[0] = static_cast<uint8_t>(c);
          p[1] = static_cast<uint8_t>(c >> 8);
          p[2] = static_cast<uint8_t>(c >> 16);
        }
      }
      frame->pts = static_cast<int64_t>(i);
      ok = ok && Send(out, video, frame);
      av_frame_unref(frame);
      // The sound up to the end of this frame's time.
      const int64_t until = std::min<int64_t>(
          samples, static_cast<int64_t>((i + 1) * layout.soundRate / layout.framesPerSecond));
      if (ok && audio.context && until > written) {
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = layout.soundRate;
        frame->ch_layout = AV_CHANNEL_LAYOUT_MONO;
        frame->nb_samples = static_cast<int>(until - written);
        ok = av_frame_get_buffer(frame, 0) >= 0;
        auto* pcm = reinterpret_cast<int16_t*>(frame->data[0]);
        // Using written + n keeps the tone's phase running across the pieces.
        for (int n = 0; ok && n < frame->nb_samples; ++n) {
          pcm[n] = static_cast<int16_t>(
              8000 * std::sin(2 * 3.14159265358979 * 440 * (written + n) / layout.soundRate));
        }
        frame->pts = written;
        ok = ok && Send(out, audio, frame);
        written = until;
        av_frame_unref(frame);
      }
    }
    // The rest of the sound after the last frame.
    if (ok && audio.context && samples > written) {
      frame->format = AV_SAMPLE_FMT_S16;
      frame->sample_rate = layout.soundRate;
      frame->ch_layout = AV_CHANNEL_LAYOUT_MONO;
      frame->nb_samples = static_cast<int>(samples - written);
      ok = av_frame_get_buffer(frame, 0) >= 0;
      if (ok) std::fill_n(reinterpret_cast<int16_t*>(frame->data[0]), frame->nb_samples, 1000);
      frame->pts = written;
      ok = ok && Send(out, audio, frame);
      av_frame_unref(frame);
    }
    av_frame_free(&frame);
    // Both encoders are flushed before the trailer, which closes the list of packets.
    if (ok) ok = Send(out, video, nullptr) && (!audio.context || Send(out, audio, nullptr));
    if (ok) ok = av_write_trailer(out) >= 0;
  }
  // Runs after a failure too; a file that was never opened leaves pb null, which avio_closep
  // accepts.
  avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

}  // namespace tarv::testing
