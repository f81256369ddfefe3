/*
 * Encodes float samples to an Ogg Vorbis file in one call. Samples go to the encoder in blocks;
 * finished blocks become packets, packets are gathered into Ogg pages, and put() writes the pages
 * out. Encoder owns the library's state and frees it on each return path. A failed write does not
 * stop the encoding; it is remembered and reported at the end.
 */
#include "platform/audio/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace hw {

namespace {

constexpr int kSerial = 0x4877;  // fixed, so a file can be made again byte for byte
constexpr std::size_t kBlockFrames = 1024;

struct Encoder {
    vorbis_info vi{};
    vorbis_comment vc{};
    vorbis_dsp_state vd{};
    vorbis_block vb{};
    ogg_stream_state os{};
    bool analysing = false;
    Encoder() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    // The last three states exist only once analysing is set; they are cleared in the reverse
    // order of their setup.
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&os);
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool put(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) == static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool writeOggVorbis(const std::filesystem::path& file, int sampleRate, int channels, std::span<const float> samples,
                    float quality, std::string& error) {
    if (channels != 1 && channels != 2) {
        error = "only mono or stereo can be encoded";
        return false;
    }
    Encoder e;
    if (vorbis_encode_init_vbr(&e.vi, channels, sampleRate, quality) != 0) {
        error = "the Vorbis encoder refuses " + std::to_string(sampleRate) + " Hz at quality " + std::to_string(quality);
        return false;
    }
    // Opened only after the encoder has accepted the settings, so a refused format leaves an
    // existing file as it was.
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
    if (!f) {
        error = "cannot write " + file.string();
        return false;
    }
    vorbis_comment_add_tag(&e.vc, "ENCODER", "haulway make_sounds");
    vorbis_analysis_init(&e.vd, &e.vi);
    vorbis_block_init(&e.vd, &e.vb);
    ogg_stream_init(&e.os, kSerial);
    e.analysing = true;

    bool ok = true;
    ogg_packet header, comments, codebooks;
    // The three header packets must come first, and flushing them makes the audio start on a fresh
    // page, as Ogg Vorbis requires.
    vorbis_analysis_headerout(&e.vd, &e.vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.os, &header);
    ogg_stream_packetin(&e.os, &comments);
    ogg_stream_packetin(&e.os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.os, &page) != 0) ok = put(f.get(), page) && ok;

    // An incomplete last frame is dropped: 5 stereo samples make 2 frames.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::size_t done = 0;
    bool finished = false;
    while (!finished) {
        // 2500 frames go in as 1024, 1024 and 452; the next count is 0, which ends the stream.
        const std::size_t count = std::min(kBlockFrames, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&e.vd, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&e.vd, static_cast<int>(count));
            // The encoder wants one array per channel: in stereo, frame 3 of channel 1 comes from
            // samples[7].
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&e.vd, static_cast<int>(count));
            done += count;
        }
        while (vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
            vorbis_analysis(&e.vb, nullptr);
            vorbis_bitrate_addblock(&e.vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.vd, &packet) == 1) {
                ogg_stream_packetin(&e.os, &packet);
                while (ogg_stream_pageout(&e.os, &page) != 0) {
                    // put() stands first so that later pages are still written after a failure,
                    // while ok stays false.
                    ok = put(f.get(), page) && ok;
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        if (count == 0) finished = true;
    }
    while (ogg_stream_flush(&e.os, &page) != 0) ok = put(f.get(), page) && ok;
    // fwrite only fills a buffer, so a full disk may not show until this flush.
    if (std::fflush(f.get()) != 0) ok = false;
    if (!ok) error = "cannot write " + file.string();
    return ok;
}

}  // namespace hw
