// AlStream: buffer queueing over stb_vorbis's pull decoder.
#include "platform/audio/openal/openal_stream.h"

#include <al.h>
// NOTE: the decoder itself comes from libstb; this include must only declare it.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cmath>

// Plays a Vorbis file through one OpenAL source by cycling a few small buffers. start() fills and
// queues them, then repeated update() calls take back the played ones and refill them through
// fill(). decoded_ follows the decoder and starts_ the queued buffers, which lets position() turn
// the source's offset into track time. The destructor frees the decoder and the buffers but leaves
// the source to the caller.
std::unique_ptr<AlStream> AlStream::open(const std::string& file, unsigned source, bool loop) {
    int err = 0;
    stb_vorbis* vf = stb_vorbis_open_filename(file.c_str(), &err, nullptr);
    if (!vf) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(vf);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate == 0) {
        stb_vorbis_close(vf);
        return nullptr;
    }
    std::unique_ptr<AlStream> s(new AlStream());
    s->vf_ = vf;
    s->source_ = source;
    s->loop_ = loop;
    s->channels_ = info.channels;
    s->rate_ = static_cast<int>(info.sample_rate);
    s->length_ = stb_vorbis_stream_length_in_samples(vf);
    s->pcm_.resize(static_cast<std::size_t>(s->rate_ / 4 * s->channels_));
    alGenBuffers(kBuffers, s->buffers_.data());
    return s;
}

AlStream::~AlStream() {
    stop();
    alDeleteBuffers(kBuffers, buffers_.data());
    stb_vorbis_close(vf_);
}

bool AlStream::fill(unsigned buffer) {
    if (ended_) return false;
    const unsigned start = decoded_;
    // The request is counted in shorts, the answer in frames per channel: 22050 shorts of stereo
    // at 44100 Hz return at most 11025 frames.
    int frames = stb_vorbis_get_samples_short_interleaved(vf_, channels_, pcm_.data(), static_cast<int>(pcm_.size()));
    if (frames <= 0 && loop_ && length_ > 0) {  // the end of a loop: from the top again
        stb_vorbis_seek_start(vf_);
        decoded_ = 0;
        return fill(buffer);
    }
    if (frames <= 0) {
        ended_ = true;
        return false;
    }
    decoded_ += static_cast<unsigned>(frames);
    alBufferData(buffer, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm_.data(),
                 static_cast<ALsizei>(frames * channels_ * static_cast<int>(sizeof(short))), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    starts_.push_back(start);
    return true;
}

void AlStream::queue_all() {
    for (unsigned b : buffers_)
        if (!fill(b)) break;
}

void AlStream::start() {
    queue_all();
    alSourcePlay(source_);
}

bool AlStream::update() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // Buffers come back oldest first, so the front of starts_ goes with each. After the end fill()
    // queues nothing, and the queue shrinks until update() returns false.
    for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        if (!starts_.empty()) starts_.erase(starts_.begin());
        fill(b);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) return false;
    // NOTE: a frame long enough to drain the queue stops the source; the track goes on.
    if (state == AL_STOPPED) alSourcePlay(source_);
    return true;
}

double AlStream::position() const {
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    const unsigned base = starts_.empty() ? decoded_ : starts_.front();
    double at = static_cast<double>(base) + offset;
    // A looping queue can hold the end and the new beginning: with length_ 100000, base 99225 and
    // offset 2000, 101225 wraps to 1225.
    if (length_ > 0) at = std::fmod(at, static_cast<double>(length_));
    return at / rate_;
}

void AlStream::stop() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // unqueues everything
    starts_.clear();
}

void AlStream::seek(double seconds) {
    // Frees all the buffers, since start() queues the whole set again.
    stop();
    auto sample = static_cast<unsigned>(std::max(0.0, seconds) * rate_);
    if (length_ > 0 && sample >= length_) sample = length_ - 1;
    stb_vorbis_seek(vf_, sample);
    decoded_ = sample;
    // Lets a track that had played out sound again; fill() refuses while this is set.
    ended_ = false;
    start();
}
