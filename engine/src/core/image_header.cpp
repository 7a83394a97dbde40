#include <cstdint>

#include "pond/texture.h"

namespace pond {
namespace {

uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
int be16(const uint8_t* p) {
    return int(p[0]) << 8 | int(p[1]);
}

// Signature, then the first chunk, which must be a 13-byte IHDR: width, height (each
// 1 to 2^31 - 1, big-endian), ...
ImageHeader readPng(const uint8_t* d, std::size_t size) {
    ImageHeader h;
    h.format = ImageHeader::Format::Png;
    if (size < 24) return h;
    if (be32(d + 8) != 13 || d[12] != 'I' || d[13] != 'H' || d[14] != 'D' || d[15] != 'R') return h;
    const uint32_t w = be32(d + 16), hgt = be32(d + 20);
    if (w == 0 || hgt == 0 || w > 0x7fffffffu || hgt > 0x7fffffffu) return h;
    h.width = int(w);
    h.height = int(hgt);
    h.ok = true;
    return h;
}

// Markers from the start: each segment is FF, a marker byte (FF fill bytes allowed
// before it) and, for most markers, a big-endian length that counts itself; other
// bytes between segments are skipped. The first
// frame header (SOF0..SOF15 but DHT C4, JPG C8 and DAC CC) holds precision, height,
// width. Scan data or the end before one means there is no size to read.
ImageHeader readJpeg(const uint8_t* d, std::size_t size) {
    ImageHeader h;
    h.format = ImageHeader::Format::Jpeg;
    std::size_t i = 2;
    while (i < size) {
        // Bytes where a marker belongs, and FF 00, are skipped as libjpeg skips them
        // (with a warning, decoding the file all the same): the size must be the one
        // a window draws.
        while (i < size && d[i] != 0xff) ++i;
        while (i < size && d[i] == 0xff) ++i;
        if (i >= size) return h;
        const uint8_t marker = d[i++];
        if (marker == 0x00) continue;                                        // a stuffed byte: not a marker
        if (marker == 0xd8) return h;                                        // a second start: libjpeg stops
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (marker == 0xd9 || marker == 0xda) return h;                      // end, or scan data
        if (size - i < 2) return h;
        const int length = be16(d + i);
        // An application or comment segment whose length is below 2 is skipped by libjpeg
        // after its two length bytes (it decodes the file all the same); elsewhere it is an error.
        if (length < 2 && ((marker >= 0xe0 && marker <= 0xef) || marker == 0xfe)) {
            i += 2;
            continue;
        }
        if (length < 2 || std::size_t(length) > size - i) return h;
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 8) return h;
            const int height = be16(d + i + 3), width = be16(d + i + 5);
            if (width == 0 || height == 0) return h;  // a height given later (DNL) is not supported
            h.width = width;
            h.height = height;
            h.ok = true;
            return h;
        }
        i += std::size_t(length);
    }
    return h;
}

}  // namespace

ImageHeader readImageHeader(const uint8_t* data, std::size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data) return ImageHeader();
    bool png = size >= 8;
    for (std::size_t k = 0; png && k < 8; ++k) png = data[k] == kPng[k];
    if (png) return readPng(data, size);
    if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return readJpeg(data, size);
    return ImageHeader();
}

}  // namespace pond
