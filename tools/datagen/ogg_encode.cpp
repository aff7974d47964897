/*
 * Turns interleaved 16-bit samples into a complete Ogg Vorbis file held in memory. encodeOgg
 * queues the three Vorbis headers, then feeds the samples in slices; after each slice drainEncoder
 * carries the finished blocks through rate control into packets, pages and finally the byte
 * vector. A closing empty write makes the encoder release its last blocks and mark the end of the
 * stream. Claims change what the headers say, while the sound is encoded as given.
 */
#include "tools/datagen/ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

// libogg owns the page's memory and reuses it, so both parts are copied out before the stream is
// touched again.
void appendPage(std::vector<uint8_t>& bytes, const ogg_page& page) {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}

// Moves every finished block through the encoder into pages. With a claimed
// length every packet gets a page of its own, so that the first pages tell
// the stream's true start and only the last one claims.
void drainEncoder(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream,
                  int64_t claimedFrames, std::vector<uint8_t>& bytes) {
    ogg_packet packet;
    ogg_page page;
    // pageout waits until enough data has gathered for a page, while flush closes one at once. A
    // claim of 0 frames still counts as a claim; a negative value means none.
    const auto takePage = claimedFrames >= 0 ? ogg_stream_flush : ogg_stream_pageout;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            if (packet.e_o_s && claimedFrames >= 0) packet.granulepos = claimedFrames;
            ogg_stream_packetin(&stream, &packet);
            while (takePage(&stream, &page) != 0) appendPage(bytes, page);
        }
    }
}

// The identification header holds the rate as a 32-bit little-endian value
// at byte 12.
void claimRate(ogg_packet& identification, int rate) {
    for (int i = 0; i < 4; ++i)
        identification.packet[12 + i] = static_cast<unsigned char>(rate >> (8 * i));
}

}  // namespace

std::vector<uint8_t> encodeOgg(const std::vector<int16_t>& samples, const OggEncoding& encoding) {
    const int channels = encoding.channels;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, encoding.rate, encoding.quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, encoding.serial);

    std::vector<uint8_t> bytes;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    // packetin copies the packet's bytes, so the rate has to be altered before the headers are
    // queued.
    if (encoding.claims.rate != 0) claimRate(headers[0], encoding.claims.rate);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    // Flushing now closes the header pages, because Vorbis audio must begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(bytes, page);

    // The samples go in slices; a slice of none says the stream has ended.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    constexpr size_t Slice = 4096;
    for (size_t first = 0; first < frames; first += Slice) {
        const size_t count = std::min(Slice, frames - first);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        // libvorbis takes one float array per channel, so the samples are split up: in stereo,
        // frame 3 comes from samples 6 and 7. Dividing by 32768 maps -32768 to -1.0 and 32767 to
        // just under 1.0.
        for (size_t i = 0; i < count; ++i) {
            for (int channel = 0; channel < channels; ++channel)
                buffer[channel][i] = samples[(first + i) * static_cast<size_t>(channels) +
                                             static_cast<size_t>(channel)] /
                                     32768.0f;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drainEncoder(dsp, block, stream, encoding.claims.frames, bytes);
    }
    vorbis_analysis_wrote(&dsp, 0);
    drainEncoder(dsp, block, stream, encoding.claims.frames, bytes);
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(bytes, page);

    // Teardown runs against the order of setup; info goes last because dsp refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}
