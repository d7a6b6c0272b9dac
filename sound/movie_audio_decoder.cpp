/*
 * Turns the compressed packets of one movie sound stream into interleaved stereo floats at the
 * rate given to Open. Decode feeds a packet to the codec, Convert passes each resulting frame on,
 * and Append resamples it onto samples_, which the caller takes through Samples. A null packet at
 * the end empties the codec and then the resampler.
 */
#include "sound/movie_audio_decoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace tarv {

MovieAudioDecoder::~MovieAudioDecoder() {
  // FFmpeg's free functions accept null pointers, so this also cleans up after an Open that failed
  // halfway or was never called.
  swr_free(&resampler_);
  av_frame_free(&frame_);
  avcodec_free_context(&codec_);
}

bool MovieAudioDecoder::Open(AVFormatContext* format, int stream, int rate) {
  const AVCodecParameters* parameters = format->streams[stream]->codecpar;
  const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
  if (!decoder) return false;
  codec_ = avcodec_alloc_context3(decoder);
  if (!codec_ || avcodec_parameters_to_context(codec_, parameters) < 0) return false;
  if (avcodec_open2(codec_, decoder, nullptr) < 0) return false;
  if (codec_->ch_layout.nb_channels <= 0 || codec_->sample_rate <= 0) return false;
  // Mono sound is converted as it is and then played at full level on both
  // sides (a mix to stereo would lower it by 3 dB).
  mono_ = codec_->ch_layout.nb_channels == 1;
  AVChannelLayout layout = AV_CHANNEL_LAYOUT_STEREO;
  if (mono_) layout = AV_CHANNEL_LAYOUT_MONO;
  if (swr_alloc_set_opts2(&resampler_, &layout, AV_SAMPLE_FMT_FLT, rate, &codec_->ch_layout,
                          codec_->sample_fmt, codec_->sample_rate, 0, nullptr) < 0 ||
      swr_init(resampler_) < 0) {
    return false;
  }
  frame_ = av_frame_alloc();
  if (!frame_) return false;
  // Set only when everything has succeeded; after a failed Open it stays -1 and Decode does
  // nothing.
  stream_ = stream;
  rate_ = rate;
  return true;
}

void MovieAudioDecoder::Decode(const AVPacket* packet) {
  if (stream_ < 0) return;
  // A packet the decoder refuses is skipped; the sound goes on after it.
  if (avcodec_send_packet(codec_, packet) < 0 && packet) return;
  // One packet may yield no frame or several, so frames are taken until the codec has no more to
  // give.
  while (avcodec_receive_frame(codec_, frame_) == 0) {
    Convert();
    av_frame_unref(frame_);
  }
  // This follows the loop above because the codec's last frames must pass through the resampler
  // before its remainder is fetched.
  if (!packet) {
    // What the resampler still holds.
    Append(nullptr, 0, static_cast<int>(swr_get_delay(resampler_, rate_)) + 256);
  }
}

void MovieAudioDecoder::Convert() {
  // The capacity is an upper bound that includes samples the resampler kept from earlier frames,
  // so the output can exceed what this frame alone would give.
  Append(const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples,
         swr_get_out_samples(resampler_, frame_->nb_samples));
}

void MovieAudioDecoder::Append(const uint8_t** in, int in_frames, int capacity) {
  if (capacity <= 0) return;
  const int channels = mono_ ? 1 : 2;
  converted_.resize(static_cast<size_t>(capacity) * channels);
  auto* out = reinterpret_cast<uint8_t*>(converted_.data());
  const int got = swr_convert(resampler_, &out, capacity, in, in_frames);
  if (got <= 0) return;
  const size_t at = samples_.size();
  // Grown by the frames actually converted, not by the capacity, and always two floats a frame.
  samples_.resize(at + static_cast<size_t>(got) * 2);
  if (!mono_) {
    std::copy_n(converted_.begin(), static_cast<size_t>(got) * 2, samples_.begin() + at);
    return;
  }
  // Each mono sample goes to both sides: a, b becomes a, a, b, b.
  for (int i = 0; i < got; ++i) {
    samples_[at + 2 * static_cast<size_t>(i)] = converted_[i];
    samples_[at + 2 * static_cast<size_t>(i) + 1] = converted_[i];
  }
}

}  // namespace tarv
