#pragma once
// Deflate made for the rows of a drawn screen, about twice as fast as zlib at its fastest level, for files
// a little smaller. A screen is mostly flat areas, edges repeated from the row above and pictures that
// repeat a pixel's colour, so the copies it looks for first are from the pixel to the left and from the row
// above, found by comparing the bytes there; only where neither is does it look up the last place the next
// four bytes were seen (one slot, no chain to search). Each piece of rows is one Huffman block whose codes
// are fitted to that piece's own bytes; a piece that would not shrink is stored as it is.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

// Code lengths of a prefix code fitted to these symbol counts, none longer than `limit` bits and none for a
// symbol never used. The code is complete (every bit string starts some code), as an inflater insists; with
// fewer than two symbols used, two symbols get one-bit codes (the first used one, if any, among them).
// `limit` must leave room for every used symbol: 2^limit >= the number used.
std::vector<std::uint8_t> CodeLengths(const std::uint32_t* counts, std::size_t n, int limit);

// The Adler-32 sum of a zlib stream's data, carried on from `adler` over data[0, size): zlib's adler32, in a
// form the compiler can spread over vector registers.
std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size);

// One thread's compressor of pieces of rows, with its buffers kept from piece to piece.
class RowDeflater {
public:
    // Rows of `rowBytes` bytes (filter byte included) whose pixels are `pixelBytes` bytes each.
    RowDeflater(std::size_t rowBytes, std::size_t pixelBytes);

    // Whether rows this long can be compressed here: copies from the row above reach back 32 KiB at most.
    static bool Covers(std::size_t rowBytes, std::size_t pixelBytes);

    // Appends data[history, history + size) to `out` as raw deflate blocks starting on a byte boundary and
    // ending on one. data[0, history) are the bytes just before them in the stream, which the reader already
    // has: copies may reach back into them. The last piece ends the stream; any other ends with an empty
    // stored block and leaves it open, so the pieces' outputs in order make one stream.
    void Compress(const unsigned char* data, std::size_t history, std::size_t size, bool last,
                  std::vector<unsigned char>& out);

private:
    std::size_t rowBytes_, pixelBytes_;
    // A run of this many literal bytes (below 0x8000), or a copy: kCopy | length, and kAbove for one from the
    // row above or kOther for one from elsewhere (its distance in distances_); else it is from the pixel to
    // the left.
    std::vector<std::uint16_t> tokens_;
    std::vector<std::uint16_t> distances_;  // less one, of each copy from elsewhere, in order
    std::vector<std::uint32_t> seen_;       // by a hash of four bytes, one past the last place they began
};

}  // namespace engine::detail
