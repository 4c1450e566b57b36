// Vorbis encoder wrapper (see ogg.h).
#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bake {

// Returns an empty string for usable audio and the reason otherwise. The channel count is checked
// before it serves as a divisor. encode_ogg does not call this itself, and its clamp would let a
// NaN through, so callers need to check first.
std::string check_pcm(const Pcm& pcm) {
    if (pcm.rate < 8000 || pcm.rate > 192000) return "sample rate " + std::to_string(pcm.rate) + " is not usable";
    if (pcm.channels != 1 && pcm.channels != 2) return std::to_string(pcm.channels) + " channels (1 or 2 expected)";
    if (pcm.samples.empty()) return "no samples";
    if (pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) return "samples do not fill every channel";
    for (float v : pcm.samples)
        if (!std::isfinite(v)) return "a sample is not a finite number";
    return {};
}

// FNV-1a over the bytes of the name, so a sound gets the same serial in every bake and its file
// does not change. The mask clears the top bit, which keeps the value positive when encode_ogg
// casts it to int.
std::uint32_t stream_serial(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h & 0x7FFFFFFF;
}

namespace {
// The page points into memory owned by the stream, which later calls may reuse, so header and body
// are copied at once.
void append(std::vector<std::uint8_t>& out, const ogg_page& pg) {
    out.insert(out.end(), pg.header, pg.header + pg.header_len);
    out.insert(out.end(), pg.body, pg.body + pg.body_len);
}

struct Encoder {
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    // Set once vd, vb and os are all initialised. If the format is refused before that, the
    // destructor must not clear them.
    bool dsp = false;
    Encoder() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    ~Encoder() {
        // Clearing goes against the order of setup: the block before the dsp state it was made
        // from, and the info last, because the dsp state refers to it.
        if (dsp) {
            ogg_stream_clear(&os);
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
};

// Moves every finished packet into pages; `flush` forces out the pages of the headers.
void drain(Encoder& e, std::vector<std::uint8_t>& out) {
    ogg_packet op;
    ogg_page pg;
    // Yields a block whenever enough input has gathered; the rest waits inside vd for the next
    // call. Each block passes through the bitrate engine, which is why vorbis_analysis gets no
    // packet of its own.
    while (vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
        vorbis_analysis(&e.vb, nullptr);
        vorbis_bitrate_addblock(&e.vb);
        while (vorbis_bitrate_flushpacket(&e.vd, &op)) {
            ogg_stream_packetin(&e.os, &op);
            while (ogg_stream_pageout(&e.os, &pg)) append(out, pg);
        }
    }
}
}  // namespace

std::vector<std::uint8_t> encode_ogg(const Pcm& pcm, std::uint32_t serial, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.vi, pcm.channels, pcm.rate, quality) != 0)
        throw std::runtime_error("vorbis does not take this format");
    vorbis_analysis_init(&e.vd, &e.vi);
    vorbis_block_init(&e.vd, &e.vb);
    ogg_stream_init(&e.os, static_cast<int>(serial));
    e.dsp = true;
    std::vector<std::uint8_t> out;
    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&e.vd, &e.vc, &head, &comm, &code);
    // The three headers have to be the first packets, in this order. Flushing them out afterwards
    // makes the audio start on a fresh page, as Vorbis in Ogg requires.
    ogg_stream_packetin(&e.os, &head);
    ogg_stream_packetin(&e.os, &comm);
    ogg_stream_packetin(&e.os, &code);
    ogg_page pg;
    while (ogg_stream_flush(&e.os, &pg)) append(out, pg);

    const long frames = static_cast<long>(pcm.samples.size() / static_cast<std::size_t>(pcm.channels));
    constexpr long kChunk = 4096;
    // Feeding in pieces limits how much the encoder has to buffer: 10000 frames go in as 4096,
    // 4096 and 1808.
    for (long at = 0; at < frames; at += kChunk) {
        const long n = std::min(kChunk, frames - at);
        // The buffer is requested anew for each chunk, since the encoder may move it between
        // calls.
        float** buf = vorbis_analysis_buffer(&e.vd, static_cast<int>(n));
        // Splits interleaved samples into one array per channel: in stereo, the right sample of
        // frame 5 is at index 11. Values outside -1 to 1 are clipped.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < pcm.channels; ++c)
                buf[c][i] = std::clamp(pcm.samples[static_cast<std::size_t>((at + i) * pcm.channels + c)], -1.f, 1.f);
        vorbis_analysis_wrote(&e.vd, static_cast<int>(n));
        drain(e, out);
    }
    // NOTE: the end-of-stream block makes the last page's granule position the true sample count,
    // which decoders use to cut the final packet: a loop comes back exactly as long as it went in.
    vorbis_analysis_wrote(&e.vd, 0);
    // Collects the packets that the end mark released; the flush after it writes out the last page
    // even when it is only partly full.
    drain(e, out);
    while (ogg_stream_flush(&e.os, &pg)) append(out, pg);
    return out;
}

}  // namespace bake
