// The shipped sounds and text tables: every sound the game names is there and is a
// well-formed Ogg Vorbis or MPEG audio stream of a sensible length, and both text
// tables are property lists holding every text key. The expected paths and keys live
// in sound_paths.txt and text_keys.txt beside this file; the game's own tables are
// checked against the same lists.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "persistence/BUBBLEResInCodeTxt.h"
#include "persistence/BUBBLESoundMapping.h"
#include "pond/plist.h"
#include "support/files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An unreadable or empty sound is handled by the caller, which takes an empty result as "missing
// or empty" before choosing a parser.
Bytes readBytes(const std::string& path) {
    const std::string bytes = test_support::readFile(path);
    return Bytes(bytes.begin(), bytes.end());
}

// Non-empty lines that are not '#' comments.
std::vector<std::string> readList(const char* name) {
    // A list that cannot be opened yields an empty vector here, not an error; the sound length
    // test asserts against that before it loops.
    std::ifstream in(std::string(BUBBLE_SOURCE_DIR) + "/tests/content/" + name);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // The '#' counts only in the first column. Trailing blanks and carriage returns are
        // already gone, so a line of spaces is skipped as empty.
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

std::string asset(const std::string& rel) {
    return std::string(BUBBLE_ASSETS_DIR) + "/" + rel;
}

// The size test comes first because s.size() - n would wrap round for a string shorter than the
// tail.
bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Little-endian read; the caller must have checked that four bytes exist at `at`. The top byte is
// widened to unsigned before the shift, since a value of 0x80 or more moved up 24 bits does not
// fit an int. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t le32(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// Result of either parser. `seconds` is set only just before `ok` turns true; on failure `error`
// holds the reason, and channels and rate may already be filled in.
struct Stream {
    bool ok = false;
    std::string error;
    double seconds = 0.0;
    int channels = 0;
    long rate = 0;
};

// Walks every Ogg page; the first carries a Vorbis identification header, the last
// ends the stream and its granule position gives the length in samples.
Stream parseOgg(const Bytes& b) {
    Stream s;
    size_t at = 0;
    std::uint32_t serial = 0;
    std::uint64_t granule = 0;
    int pages = 0;
    bool eos = false;
    while (at < b.size()) {
        // The fixed part of a page header is 27 bytes, and its length is checked before any byte
        // of it is read. `at` is below the size here, so the subtraction cannot wrap.
        if (b.size() - at < 27 || std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0) {
            s.error = "no Ogg page at byte " + std::to_string(at);
            return s;
        }
        const std::uint8_t flags = b[at + 5];
        const size_t segments = b[at + 26];
        if (b.size() - at < 27 + segments) {
            s.error = "truncated page header";
            return s;
        }
        size_t body = 0;
        // The segment table holds one length byte per segment, and their sum is the page body. A
        // single 30-byte segment gives a table of one byte and a page of 27 + 1 + 30 = 58 bytes.
        for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
        const size_t data = at + 27 + segments;
        if (b.size() - data < body) {
            s.error = "truncated page at byte " + std::to_string(at);
            return s;
        }
        // Overwritten on each page, so after the loop it holds the last page's position, from
        // which the length is computed.
        granule = le32(b, at + 6) | std::uint64_t(le32(b, at + 10)) << 32;
        if (pages == 0) {
            serial = le32(b, at + 14);
            // Identification header: 0x01 "vorbis", version 0, channels, rate, ..., framing bit.
            if (!(flags & 0x02) || body < 30 || b[data] != 0x01 ||
                std::memcmp(&b[data + 1], "vorbis", 6) != 0 || le32(b, data + 7) != 0) {
                s.error = "first page is not a Vorbis identification header";
                return s;
            }
            s.channels = b[data + 11];
            s.rate = long(le32(b, data + 12));
            // Offset 29 is readable because bodies under 30 bytes were refused above. The lower
            // bound on the rate also keeps the final division away from zero.
            if (s.channels < 1 || s.rate < 8000 || !(b[data + 29] & 1)) {
                s.error = "bad Vorbis identification header";
                return s;
            }
        } else if (le32(b, at + 14) != serial) {
            // One serial throughout means the rate from the first page and the position from the
            // last describe the same stream.
            s.error = "a second logical stream";
            return s;
        }
        // Assigned, not accumulated: only the flag of the final page decides whether the stream
        // ends properly.
        eos = flags & 0x04;
        ++pages;
        at = data + body;
    }
    // Empty input never enters the loop and is refused here with zero pages.
    if (pages < 3 || !eos) {
        s.error = pages < 3 ? "fewer than three pages" : "stream does not end";
        return s;
    }
    s.seconds = double(granule) / double(s.rate);
    s.ok = true;
    return s;
}

// Skips an ID3v2 tag, then walks consecutive MPEG audio frames to the end of the file
// (an ID3v1 tag may close it).
Stream parseMpeg(const Bytes& b) {
    static const int kBitrate[2][16] = {// layer III, kbit/s: MPEG-1, MPEG-2/2.5
                                        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
    static const long kRate[3] = {44100, 48000, 32000};
    Stream s;
    size_t at = 0;
    // The tag size is stored as four 7-bit groups and leaves out the 10-byte tag header. Size
    // bytes 00 00 02 01 mean 2 * 128 + 1 = 257, so the frames start at 267. A size pointing past
    // the end skips the loop and fails the final check.
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0)
        at = 10 + (size_t(b[6] & 0x7f) << 21 | size_t(b[7] & 0x7f) << 14 | size_t(b[8] & 0x7f) << 7 |
                   size_t(b[9] & 0x7f));
    size_t end = b.size();
    // Requiring 128 bytes beyond `at` keeps the closing tag from overlapping the opening one.
    if (end >= at + 128 && std::memcmp(&b[end - 128], "TAG", 3) == 0) end -= 128;
    long frames = 0, samples = 0;
    while (at < end) {
        if (end - at < 4 || b[at] != 0xff || (b[at + 1] & 0xe0) != 0xe0) {
            s.error = "no MPEG frame sync at byte " + std::to_string(at);
            return s;
        }
        const int version = (b[at + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const int layer = (b[at + 1] >> 1) & 3;    // 1: layer III
        const int bitrate = b[at + 2] >> 4;
        const int rateIndex = (b[at + 2] >> 2) & 3;
        const int padding = (b[at + 2] >> 1) & 1;
        // This must precede the table lookups: rate index 3 lies outside kRate, and bitrate
        // columns 0 and 15 hold zeros that give no usable frame length.
        if (version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rateIndex == 3) {
            s.error = "not a layer III frame header at byte " + std::to_string(at);
            return s;
        }
        const bool mpeg1 = version == 3;
        // MPEG-2 halves the MPEG-1 rate and MPEG-2.5 quarters it: index 0 gives 44100, 22050 or
        // 11025.
        const long rate = kRate[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
        const long kbps = kBitrate[mpeg1 ? 0 : 1][bitrate];
        // Frame length in bytes, header included, with the division rounding down. MPEG-1 at 128
        // kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417, or 418 with the padding byte.
        const size_t length = size_t((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
        // The length is total samples over a single rate, so that rate has to hold for every
        // frame.
        if (frames > 0 && rate != s.rate) {
            s.error = "sample rate changes mid-stream";
            return s;
        }
        s.rate = rate;
        s.channels = ((b[at + 3] >> 6) == 3) ? 1 : 2;
        samples += mpeg1 ? 1152 : 576;
        ++frames;
        // A cut last frame carries `at` beyond `end`; the loop then stops and the check below sees
        // the mismatch.
        at += length;
    }
    if (at != end || frames < 10) {
        s.error = frames < 10 ? "fewer than ten frames" : "last frame runs past the end";
        return s;
    }
    s.seconds = double(samples) / double(s.rate);
    s.ok = true;
    return s;
}

TEST(SoundsManifest, ListMatchesTheGamesSoundTable) {
    const std::vector<std::string> paths = readList("sound_paths.txt");
    // Must stop the test on a mismatch, as the loop indexes the list by sound id. Line order in
    // the list is therefore part of the check.
    ASSERT_EQ(paths.size(), size_t(SOUND_ID_COUNT));
    for (int id = 0; id < SOUND_ID_COUNT; ++id)
        EXPECT_EQ(paths[id], BUBBLESoundMapping::getSoundPath(id)) << "sound id " << id;
}

TEST(SoundsManifest, EverySoundParsesAndHasASensibleLength) {
    const std::vector<std::string> paths = readList("sound_paths.txt");
    ASSERT_FALSE(paths.empty());
    for (const std::string& rel : paths) {
        SCOPED_TRACE(rel);
        const Bytes bytes = readBytes(asset(rel));
        if (bytes.empty()) {
            ADD_FAILURE() << "missing or empty";
            continue;
        }
        // The extension picks both the parser and the length limits, so a file whose content does
        // not match its extension fails to parse.
        const bool tune = endsWith(rel, ".mp3");
        ASSERT_TRUE(tune || endsWith(rel, ".ogg"));
        const Stream s = tune ? parseMpeg(bytes) : parseOgg(bytes);
        if (!s.ok) {
            ADD_FAILURE() << s.error;
            continue;
        }
        if (tune) {
            // The tunes loop for as long as a screen stays open.
            EXPECT_GE(s.seconds, 30.0);
            EXPECT_LE(s.seconds, 60.5);
        } else {
            // Effects are short cues, each played over the game going on.
            EXPECT_GE(s.seconds, 0.05);
            EXPECT_LE(s.seconds, 4.0);
        }
    }
}

TEST(SoundsManifest, ParsersRejectBrokenStreams) {
    const std::string ogg = asset("sound/android/buttom.ogg");
    const std::string mp3 = asset("sound/android/play_bg.mp3");
    Bytes o = readBytes(ogg), m = readBytes(mp3);
    // Both originals must parse first, so that the rejections below can be put down to the damage
    // done.
    ASSERT_TRUE(parseOgg(o).ok);
    ASSERT_TRUE(parseMpeg(m).ok);

    // The cut lands either inside a page, which is then truncated, or on a page boundary, where
    // the last remaining page lacks the end flag.
    EXPECT_FALSE(parseOgg(Bytes(o.begin(), o.begin() + o.size() / 2)).ok) << "cut in half";
    EXPECT_FALSE(parseMpeg(Bytes(m.begin(), m.end() - 1)).ok) << "last frame cut short";
    EXPECT_FALSE(parseOgg(m).ok);
    EXPECT_FALSE(parseMpeg(o).ok);
    Bytes notVorbis = o;
    // 27 plus the segment count is where the body starts, and one more skips the packet type byte.
    // Flipping 0x20 turns 'v' into 'V'.
    notVorbis[27 + notVorbis[26] + 1] ^= 0x20;  // the 'v' of "vorbis" in the first packet
    EXPECT_FALSE(parseOgg(notVorbis).ok);
    EXPECT_FALSE(parseOgg({}).ok);
    EXPECT_FALSE(parseMpeg({}).ok);
}

// key -> value, as the plist's <dict> holds them; duplicates are reported.
std::map<std::string, std::string> readTextTable(const std::string& path, std::string* error) {
    // `error` is written only on a fault and never cleared, so callers pass in an empty string.
    // After a fault the returned table may be partial.
    std::map<std::string, std::string> out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        *error = std::string("not XML: ") + doc.ErrorName();
        return out;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement("dict") : nullptr;
    if (!root || std::strcmp(root->Name(), "plist") != 0 || !dict) {
        *error = "no <plist><dict>";
        return out;
    }
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement(); k; k = k->NextSiblingElement()) {
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        if (std::strcmp(k->Name(), "key") != 0 || !v || std::strcmp(v->Name(), "string") != 0) {
            *error = "the dict is not <key>/<string> pairs";
            return out;
        }
        // GetText() returns null for an element without text, which is stored as an empty string.
        const std::string key = k->GetText() ? k->GetText() : "";
        // Reading goes on after a duplicate: the later value wins, and the error left behind fails
        // the calling test.
        if (out.count(key)) *error = "duplicate key " + key;
        out[key] = v->GetText() ? v->GetText() : "";
        // Moves onto the value, so that the loop's own step lands on the next key.
        k = v;
    }
    return out;
}

TEST(TextsManifest, ListMatchesTheGamesTextKeys) {
    const std::vector<std::string> keys = readList("text_keys.txt");
    ASSERT_EQ(keys.size(), size_t(TXT_ID_COUNT));
    for (int id = 0; id < TXT_ID_COUNT; ++id)
        EXPECT_EQ(keys[id], BUBBLEResInCodeTxt::getResTxtKey(id)) << "text id " << id;
}

TEST(TextsManifest, BothTablesHoldEveryKeyWithText) {
    const std::vector<std::string> keys = readList("text_keys.txt");
    // Adding or removing a text key means changing this number along with the list.
    ASSERT_EQ(keys.size(), 30u);
    for (const char* file : {"text/text_en.xml", "text/text_cn.xml"}) {
        SCOPED_TRACE(file);
        std::string error;
        const auto table = readTextTable(asset(file), &error);
        ASSERT_EQ(error, "");
        for (const std::string& key : keys) {
            auto it = table.find(key);
            // Has to stop the test, because the next line dereferences the iterator.
            ASSERT_NE(it, table.end()) << "missing key " << key;
            EXPECT_NE(it->second.find_first_not_of(" \t\r\n"), std::string::npos) << "empty text for " << key;
        }
        // The game's own reader sees the same dictionary.
        bool ok = false;
        // Compares whole dictionaries, so keys outside the list and the exact whitespace of values
        // count too.
        EXPECT_EQ(pond::parsePlistDictionary(test_support::readFile(asset(file)), &ok), table);
        EXPECT_TRUE(ok);
    }
}

TEST(TextsManifest, ChineseTableIsWrittenInChinese) {
    std::string error;
    const auto table = readTextTable(asset("text/text_cn.xml"), &error);
    ASSERT_EQ(error, "");
    for (const std::string& key : readList("text_keys.txt")) {
        // Searching backwards from position 0 can match only at the start, so this keeps just the
        // keys with that prefix.
        if (key.rfind("mount_", 0) != 0) continue;
        // A missing key becomes an empty text, which holds no Chinese character and so fails
        // below.
        const std::string& text = table.count(key) ? table.at(key) : std::string();
        bool cjk = false;  // a three-byte UTF-8 sequence in U+4E00..U+9FFF
        // Looks at lead bytes: U+4E2D is E4 B8 AD. Continuation bytes stay below 0xc0 and cannot
        // be taken for one. The casts matter where char is signed, and i + 2 avoids the wrap that
        // size() - 2 would have on short texts.
        for (size_t i = 0; i + 2 < text.size(); ++i)
            if (std::uint8_t(text[i]) >= 0xe4 && std::uint8_t(text[i]) <= 0xe9) cjk = true;
        EXPECT_TRUE(cjk) << key << " = " << text;
    }
}

}  // namespace
