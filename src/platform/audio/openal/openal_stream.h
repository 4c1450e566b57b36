// AlStream: a long track (music) decoded a quarter second at a time into a queue of OpenAL buffers,
// so that starting a track never stalls a frame on decoding it whole and memory stays small.
// Looping is done here (the decoder seeks back to the start), not by OpenAL.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

class AlStream {
  public:
    // Opens `file` for `source`; nullptr when it cannot be read or decoded.
    static std::unique_ptr<AlStream> open(const std::string& file, unsigned source, bool loop);
    ~AlStream();
    AlStream(const AlStream&) = delete;
    AlStream& operator=(const AlStream&) = delete;

    void start();  // queues the first buffers and plays
    // Refills the buffers OpenAL has played; false once a non-looping track has played out.
    bool update();
    double position() const;  // seconds into the track
    void seek(double seconds);
    void stop();  // stops and takes every buffer back from the source

  private:
    AlStream() = default;
    bool fill(unsigned buffer);  // false when there is nothing left to play
    void queue_all();

    static constexpr int kBuffers = 4;
    stb_vorbis* vf_ = nullptr;
    unsigned source_ = 0;
    std::array<unsigned, kBuffers> buffers_{};
    std::vector<short> pcm_;
    int channels_ = 1, rate_ = 44100;
    unsigned length_ = 0;  // samples per channel
    bool loop_ = false, ended_ = false;
    unsigned decoded_ = 0;          // sample position of the decoder
    std::vector<unsigned> starts_;  // sample position where each queued buffer begins, oldest first
};
