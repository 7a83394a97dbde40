// Image sizes read from PNG and JPEG headers without decoding: a table of good, cut-short
// and garbled headers (each read from a buffer of exactly its size, so the sanitizer build
// sees any read past the end), every shipped and fixture image against SDL2_image's own
// decoding, and the null backend's textures.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pond/texture.h"
#include "support/media_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Format = pond::ImageHeader::Format;

Bytes png(uint32_t w, uint32_t h, uint32_t chunkLength = 13, const char* type = "IHDR") {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [&b](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
    };
    be32(chunkLength);
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(type[k]));
    be32(w);
    be32(h);
    for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);  // depth .. CRC
    return b;
}

// A segment: FF, marker, length (counting itself), `payload` bytes.
void segment(Bytes& b, uint8_t marker, Bytes payload) {
    b.push_back(0xff);
    b.push_back(marker);
    const std::size_t length = payload.size() + 2;
    b.push_back(uint8_t(length >> 8));
    b.push_back(uint8_t(length));
    b.insert(b.end(), payload.begin(), payload.end());
}
Bytes frameHeader(int w, int h) {
    return {8, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11,
            1};
}
Bytes jpeg(uint8_t sof, int w, int h, bool metadataFirst = true) {
    Bytes b = {0xff, 0xd8};
    if (metadataFirst) {
        segment(b, 0xe0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
        segment(b, 0xdb, Bytes(65, 0x10));  // quantisation table
        segment(b, 0xc4, Bytes(30, 0x01));  // Huffman table: C4 is no frame header
    }
    segment(b, sof, frameHeader(w, h));
    segment(b, 0xda, {1, 1, 0, 0, 0x3f, 0});
    b.insert(b.end(), {0x12, 0x34, 0xff, 0xd9});
    return b;
}

pond::ImageHeader read(const Bytes& b) {
    // An exact-size heap copy: one byte too far is outside the allocation.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[b.size() ? b.size() : 1]);
    std::copy(b.begin(), b.end(), copy.get());
    return pond::readImageHeader(copy.get(), b.size());
}

TEST(ImageHeader, SizesFromGoodAndBrokenHeaders) {
    Bytes fill = jpeg(0xc0, 320, 200, false);
    fill.insert(fill.begin() + 2, {0xff, 0xff});           // fill bytes before a marker
    Bytes restart = {0xff, 0xd8, 0xff, 0xd0, 0xff, 0x01};  // markers without a length
    Bytes tail = jpeg(0xc0, 7, 9, false);
    restart.insert(restart.end(), tail.begin() + 2, tail.end());
    Bytes garbage = jpeg(0xc0, 10, 10);
    garbage.insert(garbage.begin() + 20, 0x42);  // a stray byte where a marker belongs
    Bytes secondStart = jpeg(0xc0, 10, 10);
    secondStart.insert(secondStart.begin() + 2, {0xff, 0xd8});       // libjpeg refuses it
    Bytes overlong = {0xff, 0xd8, 0xff, 0xe1, 0xff, 0xf0, 1, 2, 3};  // length past the end
    Bytes tooShortLength = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x01, 0xff, 0xc0};
    Bytes emptyApp = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x00};  // libjpeg steps over the length and goes on
    Bytes emptyAppFrame = jpeg(0xc0, 480, 800, false);
    emptyApp.insert(emptyApp.end(), emptyAppFrame.begin() + 2, emptyAppFrame.end());
    Bytes shortFrame = {0xff, 0xd8};
    segment(shortFrame, 0xc0, {8, 0, 10, 0});  // precision and half a height
    Bytes scanFirst = {0xff, 0xd8};
    segment(scanFirst, 0xda, {1, 1, 0, 0, 0x3f, 0});
    segment(scanFirst, 0xc0, frameHeader(5, 5));

    struct Case {
        const char* name;
        Bytes bytes;
        Format format;
        bool ok;
        int width, height;
    };
    const Case cases[] = {
        {"png", png(640, 480), Format::Png, true, 640, 480},
        {"png 1 x 1", png(1, 1), Format::Png, true, 1, 1},
        {"png of the largest size", png(0x7fffffff, 3), Format::Png, true, 0x7fffffff, 3},
        {"png wider than an int", png(0x80000000u, 3), Format::Png, false, 0, 0},
        {"png of width 0", png(0, 10), Format::Png, false, 0, 0},
        {"png of height 0", png(10, 0), Format::Png, false, 0, 0},
        {"png whose first chunk is not IHDR", png(10, 10, 13, "tEXt"), Format::Png, false, 0, 0},
        {"png with a wrong IHDR length", png(10, 10, 12), Format::Png, false, 0, 0},
        {"baseline jpeg after metadata", jpeg(0xc0, 1080, 2160), Format::Jpeg, true, 1080, 2160},
        {"progressive jpeg", jpeg(0xc2, 33, 44), Format::Jpeg, true, 33, 44},
        {"jpeg with only a frame header", jpeg(0xc1, 65535, 1, false), Format::Jpeg, true, 65535, 1},
        {"jpeg with fill bytes", fill, Format::Jpeg, true, 320, 200},
        {"jpeg with markers that have no length", restart, Format::Jpeg, true, 7, 9},
        {"jpeg of width 0", jpeg(0xc0, 0, 10), Format::Jpeg, false, 0, 0},
        {"jpeg of height 0 (given later)", jpeg(0xc0, 10, 0), Format::Jpeg, false, 0, 0},
        // libjpeg skips such bytes and decodes the picture, so its size is read.
        {"jpeg with a stray byte between segments", garbage, Format::Jpeg, true, 10, 10},
        {"jpeg with a second start marker", secondStart, Format::Jpeg, false, 0, 0},
        {"jpeg segment longer than the file", overlong, Format::Jpeg, false, 0, 0},
        {"jpeg segment length below 2", tooShortLength, Format::Jpeg, false, 0, 0},
        {"jpeg application segment of length 0, then a frame", emptyApp, Format::Jpeg, true, 480, 800},
        {"jpeg frame header cut short", shortFrame, Format::Jpeg, false, 0, 0},
        {"jpeg scan before any frame header", scanFirst, Format::Jpeg, false, 0, 0},
        {"jpeg start only", {0xff, 0xd8, 0xff}, Format::Jpeg, false, 0, 0},
        {"empty", {}, Format::Unknown, false, 0, 0},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, Format::Unknown, false, 0, 0},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, Format::Unknown, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pond::ImageHeader h = read(c.bytes);
        EXPECT_EQ(h.format, c.format);
        EXPECT_EQ(h.ok, c.ok);
        EXPECT_EQ(h.width, c.ok ? c.width : 0);
        EXPECT_EQ(h.height, c.ok ? c.height : 0);
        if (!c.ok) continue;
        // Every shorter prefix is refused (or still a start of the same format), and
        // never read past.
        for (std::size_t n = 0; n < c.bytes.size(); ++n) {
            const pond::ImageHeader cut = read(Bytes(c.bytes.begin(), c.bytes.begin() + long(n)));
            if (cut.ok) {
                EXPECT_EQ(cut.width, c.width) << n;
                EXPECT_EQ(cut.height, c.height) << n;
            }
        }
    }
    EXPECT_FALSE(pond::readImageHeader(nullptr, 100).ok);
}

// The header's size is the size SDL2_image decodes, for every image the game and the
// tests ship.
TEST(ImageHeader, AgreesWithDecodingForEveryShippedImage) {
    int checked = 0;
    for (const char* root : {BUBBLE_ASSETS_DIR, BUBBLE_FIXTURES_DIR}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SDL_Surface* decoded = IMG_Load(entry.path().c_str());
            const pond::ImageHeader h = read(bytes);
            SCOPED_TRACE(entry.path().string());
            if (!decoded) {
                EXPECT_FALSE(h.ok) << "a file that does not decode has no trustworthy size";
                continue;
            }
            EXPECT_TRUE(h.ok);
            EXPECT_EQ(h.width, decoded->w);
            EXPECT_EQ(h.height, decoded->h);
            SDL_FreeSurface(decoded);
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

class NullBackendTextures : public test_support::MediaTest {};

TEST_F(NullBackendTextures, KnowTheirSizeFromTheHeader) {
    pond::Texture* sprite = pond::TextureCache::shared().addImage("demo/sprite.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelsWide(), 64);
    EXPECT_EQ(sprite->pixelsHigh(), 48);
    EXPECT_EQ(sprite->backendData(), nullptr) << "no pixels are kept";
    logs_.clear();
    EXPECT_EQ(pond::TextureCache::shared().addImage("demo/not_a_png.png"), nullptr);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("demo/not_a_png.png"), std::string::npos);
}

}  // namespace
