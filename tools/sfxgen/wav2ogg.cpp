// wav2ogg INDIR OUTDIR: encodes every 16-bit PCM WAV file of INDIR as Ogg Vorbis in OUTDIR (same name, .ogg),
// removing any other .wav or .ogg there, so OUTDIR holds exactly the encoded sounds. The build runs it on
// what sfxgen writes; the game ships the Ogg files, about a tenth of the size.
#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Quality on Vorbis's -0.1..1 scale: 0.4 (about 110 kbit/s for stereo, less for our mono) keeps the crows'
// rasp and the cymbals clean.
constexpr float kQuality = 0.4f;

// What ReadWav hands to WriteOgg. One frame is `channels` consecutive samples, so 8 stereo samples
// are 4 frames.
struct Pcm {
    int channels = 0;
    long rate = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Starts at the last byte and shifts each earlier one in below it, so the result does not depend
// on the host's byte order: the bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller must
// make sure that `bytes` bytes are there, and no more than 4 fit the result.
std::uint32_t Le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Walks the RIFF chunks and stops at the first "data" chunk that comes after a usable "fmt "
// chunk, skipping the others. On failure `why` holds the reason, and pcm may already carry a
// channel count and rate.
bool ReadWav(const std::filesystem::path& path, Pcm& pcm, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the buffer empty and ends here too.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return why = "not a WAV file", false;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = Le(&b[at + 4], 4);
        // The loop condition guarantees at + 8 <= b.size(), so this subtraction cannot wrap. After
        // this check the whole body is known to lie inside the buffer.
        if (size > b.size() - at - 8) return why = "a chunk runs past the end", false;
        const unsigned char* body = &b[at + 8];
        // 16 bytes are needed because the last field read, the bits per sample, sits at offsets 14
        // and 15.
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            if (Le(body, 2) != 1 || Le(body + 14, 2) != 16) return why = "not 16-bit PCM", false;
            pcm.channels = int(Le(body + 2, 2));
            pcm.rate = long(Le(body + 4, 4));
            // An unsupported channel count or a zero rate does not fail here. It leaves haveFormat
            // false, so a following data chunk is skipped and the walk ends in the message at the
            // bottom.
            haveFormat = pcm.channels >= 1 && pcm.channels <= 2 && pcm.rate > 0;
        } else if (std::memcmp(&b[at], "data", 4) == 0 && haveFormat) {
            // Halving drops an odd last byte: 7 bytes give 3 samples.
            pcm.samples.resize(size / 2);
            for (std::size_t i = 0; i < pcm.samples.size(); ++i)
                pcm.samples[i] = static_cast<std::int16_t>(Le(body + 2 * i, 2));
            return true;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size, so a size
        // of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return why = "no mono or stereo format and data", false;
}

// The libvorbis objects build on each other: info, comment, dsp, block, then the Ogg stream. They
// are cleared in the reverse order at the end.
bool WriteOgg(const std::filesystem::path& path, const Pcm& pcm, std::string& why) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return why = "cannot be created", false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, pcm.channels, pcm.rate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return why = "the encoder refused the format", false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "roost wav2ogg");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x52535400);  // a fixed serial number: the same sound gives the same file
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // The decoder needs these three headers first and in this order. The flush after them closes
    // their last page, because Vorbis audio has to begin on a fresh page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    auto put = [&](const ogg_page& p) {
        out.write(reinterpret_cast<const char*>(p.header), p.header_len);
        out.write(reinterpret_cast<const char*>(p.body), p.body_len);
    };
    while (ogg_stream_flush(&stream, &page)) put(page);

    const std::size_t frames = pcm.samples.size() / std::size_t(pcm.channels);
    constexpr std::size_t kStep = 4096;
    for (std::size_t done = 0;;) {
        // 10000 frames go in as 4096, 4096 and 1808, and the next round gets n == 0. An empty
        // sound reaches that round at once.
        std::size_t n = std::min(kStep, frames - done);
        if (n == 0) {
            // Writing 0 frames tells the encoder that the input is over, so it releases what it
            // still holds and marks the last packet as the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);  // the end
        } else {
            // The encoder takes one float array per channel in the range -1 to 1, so the samples
            // are split up here: in stereo, frame 1 of channel 1 is samples[3]. -32768 becomes
            // exactly -1.
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (std::size_t i = 0; i < n; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][i] =
                        pcm.samples[(done + i) * std::size_t(pcm.channels) + std::size_t(c)] / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        }
        bool ended = false;
        // One write can yield no block or several, so everything ready is drained before more
        // input goes in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here because the bitrate manager collects the block and hands
            // out the packets below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    put(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0 || ended) break;
    }
    while (ogg_stream_flush(&stream, &page)) put(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Closing flushes the buffered bytes. Stream errors stick, so the one test after it covers
    // this flush and every earlier write.
    out.close();
    if (!out) return why = "could not be written", false;
    return true;
}

}  // namespace

// Exits with 0 when every file was encoded, 1 when there was no input or some file failed, and 2
// on wrong usage. One bad file does not stop the rest.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wav2ogg INDIR OUTDIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path inDir = argv[1], outDir = argv[2];
    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::vector<fs::path> wavs;
    for (const auto& e : fs::directory_iterator(inDir, ec))
        if (e.path().extension() == ".wav") wavs.push_back(e.path());
    // Leaving before the cleanup below means that a mistyped or empty INDIR does not cost OUTDIR
    // its present sounds.
    if (ec || wavs.empty()) {
        std::fprintf(stderr, "wav2ogg: no WAV files in %s\n", inDir.string().c_str());
        return 1;
    }
    for (const auto& e : fs::directory_iterator(outDir, ec)) {
        auto ext = e.path().extension();
        if (ext == ".wav" || ext == ".ogg") fs::remove(e.path(), ec);
    }
    int failures = 0;
    for (const auto& wav : wavs) {
        Pcm pcm;
        std::string why;
        fs::path ogg = outDir / wav.filename().replace_extension(".ogg");
        // WriteOgg runs only if ReadWav succeeded, so it can rely on 1 or 2 channels and a
        // positive rate.
        if (!ReadWav(wav, pcm, why) || !WriteOgg(ogg, pcm, why)) {
            std::fprintf(stderr, "wav2ogg: %s: %s\n", wav.string().c_str(), why.c_str());
            // A failed write may leave a partial file behind, which must not pass for a sound. If
            // none was created, the removal does nothing.
            fs::remove(ogg, ec);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
