/*
 * Turns a sound file held in memory into interleaved stereo float at the mixer's rate. Data is
 * pulled: Read asks DecodeMore for frames, which takes packets from the demuxer, which in turn
 * reads the bytes through ReadPacket and SeekPacket. Converted samples wait in `pending` until
 * Read copies them out. The same decoder can be emptied into a clip by DecodeRest or wrapped as a
 * producer that feeds an AudioStream.
 */
#include "sound/decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

namespace tarv::sound {
namespace {

constexpr int kIoBufferSize = 32768;

// The containers sound files come in.
constexpr const char* kSoundFormats =
    "wav,w64,rf64,aiff,au,caf,voc,ogg,mp3,flac,aac,ac3,eac3,wv,ape,tta,mpc,mpc8,asf,"
    "matroska,mov,mp4,m4a";

// Shares ownership of the bytes, so they outlive the caller's pointer. The position stays between
// 0 and the size.
struct MemoryReader {
  SoundBytes bytes;
  int64_t position = 0;
};

int ReadPacket(void* opaque, uint8_t* buffer, int size) {
  auto* r = static_cast<MemoryReader*>(opaque);
  int64_t left = static_cast<int64_t>(r->bytes->size()) - r->position;
  // FFmpeg expects this code at the end of the data, not a count of 0.
  if (left <= 0) return AVERROR_EOF;
  int n = static_cast<int>(std::min<int64_t>(left, size));
  std::memcpy(buffer, r->bytes->data() + r->position, static_cast<size_t>(n));
  r->position += n;
  return n;
}

int64_t SeekPacket(void* opaque, int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(opaque);
  auto size = static_cast<int64_t>(r->bytes->size());
  // A question about the size, not a move: the position must stay as it is.
  if (whence & AVSEEK_SIZE) return size;
  int64_t target = 0;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      target = offset;
      break;
    case SEEK_CUR:
      target = r->position + offset;
      break;
    case SEEK_END:
      target = size + offset;
      break;
    default:
      return -1;
  }
  // Standing exactly at the end is allowed; a refused seek leaves the position unchanged.
  if (target < 0 || target > size) return -1;
  r->position = target;
  return target;
}

}  // namespace

// Owns the FFmpeg objects of one open file. The I/O context keeps a pointer to `reader`, so an
// Impl must stay at its address, which holding it by unique_ptr ensures.
struct FileDecoder::Impl {
  MemoryReader reader;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  std::vector<float> pending;  // converted frames not yet read
  // Counts floats, not frames: it moves by 2 for each stereo frame read.
  size_t pendingAt = 0;
  bool inputDone = false;    // the demuxer reached the end
  bool decoderDone = false;  // the decoder gave its last frame
  bool flushed = false;      // the resampler gave its last frames
  uint64_t sourceFrames = 0;

  // Also runs for a half-opened file, where later members are still null. The format context goes
  // before the I/O context it reads through, and the buffer is freed through `io` because FFmpeg
  // may have replaced the one given at the start.
  ~Impl() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    avcodec_free_context(&codec);
    if (format) avformat_close_input(&format);
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  bool OpenResampler() {
    AVChannelLayout in_layout;
    // Some files give a channel count without a layout. The default layout for that count is used
    // then, and mono if the count is missing too.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || codec->ch_layout.nb_channels <= 0) {
      av_channel_layout_default(
          &in_layout, codec->ch_layout.nb_channels > 0 ? codec->ch_layout.nb_channels : 1);
    } else if (av_channel_layout_copy(&in_layout, &codec->ch_layout) < 0) {
      return false;
    }
    AVChannelLayout out_layout = AV_CHANNEL_LAYOUT_STEREO;
    int err = swr_alloc_set_opts2(&resampler, &out_layout, AV_SAMPLE_FMT_FLT, kMixRate, &in_layout,
                                  codec->sample_fmt, codec->sample_rate, 0, nullptr);
    // A mono sound plays at full level on both sides, as on the original devices.
    if (err >= 0 && in_layout.nb_channels == 1) {
      // One gain per output side for the single input channel. The matrix has to be set before
      // swr_init.
      const double both_sides[2] = {1.0, 1.0};
      swr_set_matrix(resampler, both_sides, 1);
    }
    av_channel_layout_uninit(&in_layout);
    return err >= 0 && swr_init(resampler) >= 0;
  }

  // Appends converted frames to `pending`. The room is an upper bound, so the vector is grown
  // first and then cut to what came: with room for 5000 frames and 4800 made, it grows by 10000
  // floats and keeps 9600. A failed conversion adds nothing. Null data with count 0 draws out what
  // the resampler still holds.
  void Convert(const uint8_t** data, int count) {
    int room = swr_get_out_samples(resampler, count);
    if (room <= 0) return;
    size_t base = pending.size();
    pending.resize(base + static_cast<size_t>(room) * 2);
    uint8_t* out = reinterpret_cast<uint8_t*>(&pending[base]);
    int made = swr_convert(resampler, &out, room, data, count);
    pending.resize(base + static_cast<size_t>(std::max(made, 0)) * 2);
  }

  // Decodes more of the file into `pending`; false when nothing more comes.
  bool DecodeMore() {
    // Finished frames are taken before another packet is sent, since one packet can yield several
    // frames and a full decoder refuses input. The end comes in stages: the demuxer runs out, the
    // decoder gives its last frames, then the resampler is emptied.
    while (!decoderDone) {
      int got = avcodec_receive_frame(codec, frame);
      if (got == 0) {
        sourceFrames += static_cast<uint64_t>(frame->nb_samples);
        Convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        av_frame_unref(frame);
        return true;
      }
      if (got == AVERROR_EOF) {
        decoderDone = true;
        break;
      }
      if (got != AVERROR(EAGAIN)) {
        decoderDone = true;  // a broken stream ends where it breaks
        break;
      }
      if (inputDone) {
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      int read = av_read_frame(format, packet);
      // A read error counts as the end of the file here. The null packet tells the decoder to hand
      // out the frames it has kept back.
      if (read < 0) {
        inputDone = true;
        avcodec_send_packet(codec, nullptr);
        continue;
      }
      // Packets of other streams, such as cover art, are dropped. If the decoder rejects a packet,
      // the loop simply goes on to the next.
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
    }
    if (!flushed) {
      flushed = true;
      Convert(nullptr, 0);
      // True even if the flush added nothing; Read checks `pending` again and the next call
      // returns false.
      return true;
    }
    return false;
  }
};

FileDecoder::FileDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FileDecoder::~FileDecoder() = default;

// Builds the chain from bytes to resampler in order, each step needing the one before. On failure
// `reason` is set and Impl's destructor frees what was made so far.
std::unique_ptr<FileDecoder> FileDecoder::Open(SoundBytes bytes, std::string& reason) {
  av_log_set_level(AV_LOG_QUIET);
  auto d = std::make_unique<Impl>();
  if (!bytes || bytes->empty()) {
    reason = "empty file";
    return nullptr;
  }
  d->reader.bytes = std::move(bytes);
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
  d->io = avio_alloc_context(buffer, kIoBufferSize, 0, &d->reader, ReadPacket, nullptr, SeekPacket);
  d->format = avformat_alloc_context();
  if (!d->io || !d->format) {
    reason = "out of memory";
    return nullptr;
  }
  d->format->pb = d->io;
  d->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // A title's file is read as a sound and nothing else: no playlists or
  // other formats that would make FFmpeg open further files or URLs.
  d->format->format_whitelist = av_strdup(kSoundFormats);
  // Both lists are duplicated because the format context frees its own strings.
  d->format->protocol_whitelist = av_strdup("none");
  if (avformat_open_input(&d->format, nullptr, nullptr, nullptr) < 0) {
    reason = "not a sound file";
    return nullptr;  // avformat_open_input freed the context
  }
  if (avformat_find_stream_info(d->format, nullptr) < 0) {
    reason = "no stream information";
    return nullptr;
  }
  const AVCodec* codec = nullptr;
  d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (d->stream < 0 || !codec) {
    reason = "no audio stream";
    return nullptr;
  }
  d->codec = avcodec_alloc_context3(codec);
  if (!d->codec ||
      avcodec_parameters_to_context(d->codec, d->format->streams[d->stream]->codecpar) < 0 ||
      avcodec_open2(d->codec, codec, nullptr) < 0 || d->codec->sample_rate <= 0) {
    reason = "the audio cannot be decoded";
    return nullptr;
  }
  // Has to follow avcodec_open2, as it reads the decoder's sample format, rate and layout.
  if (!d->OpenResampler()) {
    reason = "the audio cannot be converted";
    return nullptr;
  }
  d->packet = av_packet_alloc();
  d->frame = av_frame_alloc();
  if (!d->packet || !d->frame) {
    reason = "out of memory";
    return nullptr;
  }
  return std::unique_ptr<FileDecoder>(new FileDecoder(std::move(d)));
}

size_t FileDecoder::Read(float* out, size_t frames) {
  Impl& d = *impl_;
  size_t done = 0;
  while (done < frames) {
    size_t available = (d.pending.size() - d.pendingAt) / 2;
    // DecodeMore may return true without adding frames, so the amount is measured again instead of
    // being assumed.
    if (available == 0) {
      d.pending.clear();
      d.pendingAt = 0;
      if (!d.DecodeMore()) break;
      continue;
    }
    size_t n = std::min(available, frames - done);
    std::memcpy(out + done * 2, &d.pending[d.pendingAt], n * 2 * sizeof(float));
    d.pendingAt += n * 2;
    done += n;
  }
  return done;
}

bool FileDecoder::Seek(double seconds) {
  Impl& d = *impl_;
  AVStream* s = d.format->streams[d.stream];
  int64_t target = 0;
  if (seconds > 0 && s->time_base.num > 0) {
    // Seconds become stream time units: 2.5 s with a time base of 1/44100 gives 110250.
    target = static_cast<int64_t>(seconds * s->time_base.den / s->time_base.num);
  }
  if (s->start_time != AV_NOPTS_VALUE) target += s->start_time;
  // Lands at or before the target, and nothing is trimmed afterwards, so reading may begin a
  // little early.
  if (av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD) < 0) {
    // Where the format cannot seek, a return to the start can still be done by rewinding the
    // bytes; any later position fails.
    if (seconds > 0 || avio_seek(d.format->pb, 0, SEEK_SET) < 0) return false;
    avformat_flush(d.format);
  }
  // A decoder that has reached its end takes no more packets until it is flushed. Reopening the
  // resampler drops samples left from the old position.
  avcodec_flush_buffers(d.codec);
  swr_close(d.resampler);
  if (swr_init(d.resampler) < 0) return false;
  d.pending.clear();
  d.pendingAt = 0;
  d.inputDone = d.decoderDone = d.flushed = false;
  return true;
}

uint32_t FileDecoder::SourceRate() const {
  return static_cast<uint32_t>(impl_->codec->sample_rate);
}

// Seek does not reset this count, so a looping stream adds up its passes.
uint64_t FileDecoder::SourceFramesDecoded() const {
  return impl_->sourceFrames;
}

std::shared_ptr<PcmClip> DecodeRest(FileDecoder& decoder) {
  auto clip = std::make_shared<PcmClip>();
  std::vector<float> chunk(8192 * 2);
  for (;;) {
    size_t n = decoder.Read(chunk.data(), 8192);
    clip->samples.insert(clip->samples.end(), chunk.begin(), chunk.begin() + n * 2);
    // Read falls short only at the end, so a partial chunk is the last one.
    if (n < 8192) break;
  }
  clip->sourceRate = decoder.SourceRate();
  // Counted since the decoder was opened, so it includes frames that were read before this call.
  clip->sourceFrames = decoder.SourceFramesDecoded();
  return clip;
}

std::shared_ptr<PcmClip> DecodeClip(SoundBytes bytes, std::string& reason) {
  std::unique_ptr<FileDecoder> decoder = FileDecoder::Open(std::move(bytes), reason);
  if (!decoder) return nullptr;
  return DecodeRest(*decoder);
}

namespace {

// Restarts the decoder when a looping sound runs out. A block never spans the wrap: 10000 frames
// asked for in blocks of 4096 come as 4096, 4096, 1808, and the next call starts the new pass.
// That keeps the loop point recorded by AudioStream::Fill exact.
class DecoderProducer final : public StreamProducer {
 public:
  DecoderProducer(std::unique_ptr<FileDecoder> decoder, bool loop)
      : decoder_(std::move(decoder)), loop_(loop) {}
  size_t Produce(float* out, size_t frames, bool& looped) override {
    size_t n = decoder_->Read(out, frames);
    if (n > 0 || !loop_) {
      produced_any_ = produced_any_ || n > 0;
      return n;
    }
    // The end of a looping stream: back to the start, unless it is empty.
    if (!produced_any_ || !decoder_->Seek(0)) return 0;
    // Cleared for the new pass: if that pass gives no frames, the next call ends the stream
    // instead of seeking forever.
    produced_any_ = false;
    looped = true;
    n = decoder_->Read(out, frames);
    produced_any_ = n > 0;
    return n;
  }

 private:
  std::unique_ptr<FileDecoder> decoder_;
  bool loop_;
  bool produced_any_ = false;
};

}  // namespace

std::unique_ptr<StreamProducer> MakeDecoderProducer(std::unique_ptr<FileDecoder> decoder,
                                                    bool loop) {
  return std::make_unique<DecoderProducer>(std::move(decoder), loop);
}

}  // namespace tarv::sound
