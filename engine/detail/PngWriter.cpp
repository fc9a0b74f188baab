#include "engine/detail/PngWriter.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine::detail {

namespace {

void PutBE32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t size) {
    PutBE32(out, static_cast<std::uint32_t>(size));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    PutBE32(out, static_cast<std::uint32_t>(crc));
}

bool Fail(const char* why) {
    SDL_SetError("%s", why);
    return false;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::string& path) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return Fail("no picture to write");
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const int w = rgba->w, h = rgba->h;
    const std::size_t row = std::size_t(w) * 4;

    z_stream z{};
    // Level 1 with run-length matching: flat screen areas shrink almost as well as at the default level.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        SDL_FreeSurface(rgba);
        return Fail("the compressor could not start");
    }
    std::vector<unsigned char> idat(deflateBound(&z, uLong((row + 1) * h)));
    z.next_out = idat.data();
    z.avail_out = static_cast<uInt>(idat.size());
    std::vector<unsigned char> line(row + 1);
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        const auto* src = static_cast<const unsigned char*>(rgba->pixels) + std::size_t(y) * rgba->pitch;
        line[0] = 1;  // "Sub": each byte less the same byte of the pixel to its left
        std::memcpy(line.data() + 1, src, 4);
        for (std::size_t i = 4; i < row; ++i) line[1 + i] = static_cast<unsigned char>(src[i] - src[i - 4]);
        z.next_in = line.data();
        z.avail_in = static_cast<uInt>(line.size());
        ok = deflate(&z, y + 1 == h ? Z_FINISH : Z_NO_FLUSH) == (y + 1 == h ? Z_STREAM_END : Z_OK);
    }
    std::size_t packed = idat.size() - z.avail_out;
    deflateEnd(&z);
    SDL_FreeSurface(rgba);
    if (!ok) return Fail("the picture could not be compressed");

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.reserve(packed + 64);
    std::vector<unsigned char> header;
    PutBE32(header, std::uint32_t(w));
    PutBE32(header, std::uint32_t(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    Chunk(file, "IHDR", header.data(), header.size());
    Chunk(file, "IDAT", idat.data(), packed);
    Chunk(file, "IEND", nullptr, 0);

    // Written aside and renamed, so a failed write leaves neither a half picture nor a damaged older one.
    const std::string aside = path + ".part";
    SDL_RWops* rw = SDL_RWFromFile(aside.c_str(), "wb");
    if (!rw) return false;
    bool written = SDL_RWwrite(rw, file.data(), 1, file.size()) == file.size();
    written = SDL_RWclose(rw) == 0 && written;
    if (!written || std::rename(aside.c_str(), path.c_str()) != 0) {
        std::remove(aside.c_str());
        return Fail(written ? "the picture could not be put in place"
                            : "the picture could not be written (is the disk full?)");
    }
    return true;
}

}  // namespace engine::detail
