#pragma once
// The zlib stream of a photo's filtered rows, written by a deflate coder made for them.
// A cartoon frame filtered "up" is mostly zeros and repeats, and those repeats sit at
// three places: the byte before (a run), the pixel before, and the same byte one row up.
// Looking there first, and then at one earlier place only, is about twice as fast as
// libdeflate's fastest levels, a few per cent larger.
//
// Step by step:
//  1. Every position is compared with the byte before, the pixel before and the row
//     above, and, unless one of those already gives 16 bytes, with the last place the
//     same four bytes were seen (a table by their hash). The longest, if it is 3 bytes or
//     more, becomes a match (up to 258 bytes); otherwise the byte and the rest of a
//     pixel's worth after it become literals, those not looked at.
//  2. The tokens of each block (a fixed number of them) are counted, and a Huffman code
//     of at most 15 bits is built for their literals and lengths and for their
//     distances, and one of at most 7 bits for the table of code lengths.
//  3. The block is written with those codes through a 64-bit bit buffer, or stored as
//     it is when that is no larger (noise that does not compress).
//  4. The stream is framed as zlib: its two-byte header and the Adler-32 of the rows.
//
// It does not:
//  - search for the longest repeat: one earlier place is tried beyond the near three,
//    and none starting inside a pixel's worth of literals;
//  - choose filters: the rows come filtered;
//  - keep state between calls or threads: each call is one whole stream.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Appends to out the zlib stream of size bytes of rows, each rowBytes long (filter byte
// included), pixelBytes a pixel. Always succeeds for size > 0 (a stream of stored blocks
// at worst); returns the bytes appended.
size_t deflateFilteredRows(const unsigned char* rows, size_t size, size_t rowBytes, size_t pixelBytes,
                           std::vector<unsigned char>& out);

// Huffman code lengths of at most limit bits (limit <= 15) for n symbols (n <= 286) of
// the given frequencies, the commoner never longer. Unused symbols get 0, but at least
// two symbols get a code, so the code is always complete (the sum of 2^-length is one):
// some readers refuse any other.
void limitedHuffmanLengths(const uint32_t* freq, int n, int limit, uint8_t* lengths);

}  // namespace engine
