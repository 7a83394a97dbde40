// AngelCode .fnt: the parser's errors, the layout of glyphs (offsets, advances,
// kerning, lines, width alignment, wrapping) and the label built on it. The numbers come
// from tests/fixtures/demo/tiny.fnt: lineHeight 20, base 16, 'A' 10x14 at offset (1, 2)
// advancing 12, 'B' 9x14 at (0, 2) advancing 10, 'g' 8x16 at (0, 6), ' ' advancing 6,
// kerning A->B -2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pond/files.h"
#include "pond/label.h"
#include "pond/log.h"
#include "support/files.h"
#include "support/media_fixture.h"

namespace {

using pond::BitmapTextLayout;
using pond::Rect;
using pond::TextHAlignment;

std::string readFixture(const std::string& name) {
    return test_support::readFile(std::string(BUBBLE_FIXTURES_DIR) + "/demo/" + name);
}

class BitmapFontTest : public test_support::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        pond::purgeBitmapFontCache();
        auto parsed = pond::parseBitmapFont(readFixture("tiny.fnt"));
        ASSERT_TRUE(parsed.has_value());
        font_ = *parsed;
    }
    // Glyph boxes as (x, y, w, h) numbers, for comparing whole layouts.
    std::vector<float> quads(const BitmapTextLayout& layout) {
        std::vector<float> out;
        for (auto& g : layout.glyphs)
            for (float v : {g.quad.minX(), g.quad.minY(), g.quad.size.width, g.quad.size.height})
                out.push_back(v);
        return out;
    }

    pond::BitmapFontData font_;
};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.minX(), x);
    EXPECT_FLOAT_EQ(r.minY(), y);
    EXPECT_FLOAT_EQ(r.size.width, w);
    EXPECT_FLOAT_EQ(r.size.height, h);
}

TEST_F(BitmapFontTest, ParsesTheFixture) {
    EXPECT_EQ(font_.face, "Tiny");
    EXPECT_EQ(font_.lineHeight, 20);
    EXPECT_EQ(font_.base, 16);
    EXPECT_EQ(font_.scaleW, 64);
    ASSERT_EQ(font_.pages.size(), 1u);
    EXPECT_EQ(font_.pages[0], "tiny.png");
    EXPECT_EQ(font_.glyphs.size(), 5u);
    const pond::BitmapFontGlyph* g = font_.glyph('g');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, 24);
    EXPECT_EQ(g->height, 16);
    EXPECT_EQ(g->yoffset, 6);
    EXPECT_EQ(font_.kerningAmount('A', 'B'), -2);
    EXPECT_EQ(font_.kerningAmount('B', 'A'), 0);
    EXPECT_EQ(font_.glyph('Z'), nullptr);
}

TEST_F(BitmapFontTest, AcceptsCrLfTabsAndUnknownTags) {
    const std::string text =
        "info face=\"Two Words\" size=12\r\n"
        "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\r\n"
        "page id=0 file=\"p.png\"\r\n"
        "\r\n"
        "newtag whatever=1 list=1,2,3\r\n"
        "char\tid=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\r\n";
    std::string error;
    auto font = pond::parseBitmapFont(text, &error);
    ASSERT_TRUE(font.has_value()) << error;
    EXPECT_EQ(font->face, "Two Words");
    EXPECT_EQ(font->glyph('A')->xadvance, 5);
    EXPECT_EQ(font->glyph('A')->page, 0);

    // Quotes escaped inside a name, a very long line, and kerning pairs of characters the
    // font does not have (kept, and harmless when laid out).
    const std::string more = "info face=\"The \\\"Big\\\" One\" size=12 x=\"" + std::string(200000, 'x') +
                             "\"\n" + text.substr(text.find("common")) +
                             "kernings count=2\nkerning first=65 second=1000000 amount=3\n"
                             "kerning first=99 second=65 amount=-4\n";
    font = pond::parseBitmapFont(more, &error);
    ASSERT_TRUE(font.has_value()) << error;
    EXPECT_EQ(font->face, "The \"Big\" One");
    EXPECT_EQ(font->kerningAmount(65, 1000000), 3);
    EXPECT_EQ(pond::layoutBitmapText(*font, "cAA\xf4\x8f\xbf\xbf").size, pond::Size(10, 10));
}

TEST_F(BitmapFontTest, RejectsBadFilesWithAReason) {
    const std::string head =
        "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n";
    struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "empty"},
        {std::string("BMF\x03\x01\x00\x00", 7), "binary"},
        {"info face=x size=3\nkernings count=0\n", "no common"},
        {glyph + head, "line 1: char before common"},
        {"common base=8 scaleW=16 scaleH=16 pages=1\n", "line 1: common lacks lineHeight"},
        {head + "char id=65 x=0 y\n", "line 3: 'y' has no value"},
        {head + "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5",
         "line 3: ends without a line break"},
        {head + "char id=65 x=zero y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n",
         "not a whole number"},
        {head + "char id=65 x=14 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n", "outside the page"},
        {head + "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=1\n",
         "out of range"},
        {head + "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=99999999999\n",
         "xadvance=99999999999 is out of range"},
        {head + "char id=4294967361 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n",
         "id=4294967361 is out of range"},
        {head + "char id=1114112 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n",
         "id=1114112 is out of range"},
        {head + "char id=65 x=0 y=0 width=-4 height=4 xoffset=0 yoffset=0 xadvance=5\n",
         "width=-4 is out of range"},
        {head + "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0\n", "line 3: char lacks xadvance"},
        {head + "chars count=99999999999999999999\n" + glyph, "count=99999999999999999999 is out of range"},
        {head + "page id=1 file=\"q.png\"\n" + glyph, "line 3: page id=1 is out of range"},
        {head + "page id=0 file=\"q.png\"\n" + glyph, "line 3: page 0 given twice"},
        {"common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=-3\n", "pages=-3 is out of range"},
        {"common lineHeight=0 base=8 scaleW=16 scaleH=16 pages=1\n", "lineHeight=0 is out of range"},
        // A second common line would leave glyphs on pages it no longer declares.
        {"common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=2\npage id=0 file=\"p.png\"\n"
         "page id=1 file=\"q.png\"\nchar id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 "
         "page=1\n"
         "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"p.png\"\n",
         "line 5: common given twice"},
        {"common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=2\npage id=0 file=\"p.png\"\n" + glyph,
         "page 1 is missing"},
        {head + "chars count=3\n" + glyph + glyph, "2 of 3 chars"},
        {head + glyph + "kernings count=2\nkerning first=65 second=65 amount=-1\n", "1 of 2 kernings"},
        {"info face=\"open\ncommon lineHeight=1\n", "line 1: unterminated quote"},
        {head + std::string("char id=65\0", 11), "line 3: not text"},
        {head, "no chars"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(pond::parseBitmapFont(c.text, &error).has_value()) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error << "\nwanted: " << c.reason;
    }
}

TEST_F(BitmapFontTest, EveryTruncationOfARealFontIsRefused) {
    // demo_font.fnt cut at every byte must fail with a reason, never crash. Only one cut
    // cannot be told from a whole file (the format has no end marker): the one just
    // before the kerning section, which reads as every char and no kerning.
    const std::string text = readFixture("demo_font.fnt");
    ASSERT_GT(text.size(), 1000u);
    ASSERT_EQ(text.back(), '\n');
    const auto whole = pond::parseBitmapFont(text);
    ASSERT_TRUE(whole.has_value());
    int accepted = 0;
    for (size_t n = 0; n < text.size(); ++n) {
        std::string error;
        auto font = pond::parseBitmapFont(text.substr(0, n), &error);
        if (!font) {
            ASSERT_FALSE(error.empty());
            continue;
        }
        ++accepted;
        EXPECT_EQ(text.compare(n, 8, "kernings"), 0) << "cut at " << n;
        ASSERT_EQ(font->glyphs.size(), whole->glyphs.size());
        for (const auto& [id, g] : whole->glyphs) ASSERT_EQ(font->glyph(id)->xadvance, g.xadvance);
        EXPECT_TRUE(font->kerning.empty());
    }
    EXPECT_EQ(accepted, 1);
}

// What an accepted font must hold for the label to draw it without checks of its own.
::testing::AssertionResult sound(const pond::BitmapFontData& font) {
    if (font.lineHeight < 1 || font.scaleW < 1 || font.scaleH < 1 || font.pages.empty())
        return ::testing::AssertionFailure() << "bad common values";
    for (const std::string& page : font.pages)
        if (page.empty()) return ::testing::AssertionFailure() << "a page without a file";
    if (font.glyphs.empty()) return ::testing::AssertionFailure() << "no glyphs";
    std::string all;
    for (const auto& [id, g] : font.glyphs) {
        if (g.id != id || g.page < 0 || size_t(g.page) >= font.pages.size() || g.width < 0 || g.height < 0 ||
            g.x < 0 || g.y < 0 || g.x + g.width > font.scaleW || g.y + g.height > font.scaleH)
            return ::testing::AssertionFailure() << "glyph " << id << " is unsound";
        if (all.size() < 400 && id >= 32 && id < 127) all.push_back(char(id));
    }
    for (float width : {0.0f, 1.0f, 100.0f}) {
        const BitmapTextLayout layout = pond::layoutBitmapText(font, all + "\nAV " + all, width);
        if (!std::isfinite(layout.size.width) || !std::isfinite(layout.size.height) ||
            layout.size.height <= 0)
            return ::testing::AssertionFailure()
                   << "layout size " << layout.size.width << " x " << layout.size.height;
        for (const pond::PlacedGlyph& p : layout.glyphs)
            if (!p.glyph || font.glyph(p.glyph->id) != p.glyph)
                return ::testing::AssertionFailure() << "stray glyph";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(BitmapFontTest, MutatedFontsGiveAReasonOrASoundFont) {
    // Seeded mutations of the fixtures and of every shipped .fnt: bytes changed,
    // numbers made hostile, lines dropped, doubled, swapped or cut. Each must parse to a
    // sound font or fail with a reason.
    std::vector<std::string> sources = {readFixture("tiny.fnt"), readFixture("demo_font.fnt")};
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BUBBLE_ASSETS_DIR) + "/font"))
        if (entry.path().extension() == ".fnt") names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) sources.push_back(test_support::readFile(name));
    ASSERT_GE(sources.size(), 3u);
    for (const std::string& text : sources) ASSERT_TRUE(pond::parseBitmapFont(text).has_value());

    const char* hostile[] = {"-1",   "0",  "99999999999", "2147483648", "-2147483649", "1114112", "65536",
                             "\"",   "",   "=",           "x",          "1e3",         "\r",      "\t",
                             "0x10", "+7", "\"a b\""};
    std::mt19937 rng(20240607);
    auto pick = [&rng](size_t n) { return n ? size_t(rng() % n) : 0; };
    int accepted = 0, refused = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string text = sources[size_t(round) % sources.size()];
        for (int edits = 1 + int(pick(3)); edits > 0; --edits) {
            const size_t at = pick(text.size());
            switch (pick(6)) {
                case 0:  // one byte
                    if (!text.empty()) text[at] = char(pick(256));
                    break;
                case 1: {  // a number made hostile
                    const size_t digit = text.find_first_of("0123456789", at);
                    if (digit == std::string::npos) break;
                    const size_t end = text.find_first_not_of("0123456789", digit);
                    text.replace(digit, end == std::string::npos ? std::string::npos : end - digit,
                                 hostile[pick(std::size(hostile))]);
                    break;
                }
                case 2: {  // a line dropped or doubled
                    const size_t start =
                        text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
                    const size_t end = text.find('\n', at);
                    const std::string line =
                        text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
                    if (pick(2))
                        text.erase(start, line.size());
                    else
                        text.insert(start, line);
                    break;
                }
                case 3: {  // two lines swapped
                    const size_t a = text.find('\n', at),
                                 b = a == std::string::npos ? a : text.find('\n', a + 1);
                    const size_t c = b == std::string::npos ? b : text.find('\n', b + 1);
                    if (c == std::string::npos) break;
                    const std::string first = text.substr(a + 1, b - a), second = text.substr(b + 1, c - b);
                    text.replace(a + 1, c - a, second + first);
                    break;
                }
                case 4:  // cut short
                    text.resize(at);
                    break;
                default:  // line endings changed
                    text.insert(at, pick(2) ? "\r\n" : "\r");
                    break;
            }
        }
        std::string error;
        const auto font = pond::parseBitmapFont(text, &error);
        if (font) {
            ++accepted;
            ASSERT_TRUE(sound(*font)) << "round " << round;
        } else {
            ++refused;
            ASSERT_FALSE(error.empty()) << "round " << round;
        }
    }
    // Both outcomes occur, so the mutations reach past the first line.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST_F(BitmapFontTest, PlacesGlyphsOnTheBaselineWithKerning) {
    // 'A' at its xoffset, 2 below the line's top (20); 'B' pulled 2 left by kerning.
    auto ab = pond::layoutBitmapText(font_, "AB");
    ASSERT_EQ(ab.glyphs.size(), 2u);
    expectRect(ab.glyphs[0].quad, 1, 4, 10, 14);
    expectRect(ab.glyphs[1].quad, 10, 4, 9, 14);
    EXPECT_EQ(ab.size, pond::Size(20, 20));

    auto ba = pond::layoutBitmapText(font_, "BA");  // no pair for B->A
    expectRect(ba.glyphs[1].quad, 11, 4, 10, 14);
    EXPECT_FLOAT_EQ(ba.size.width, 22);

    // A descender hangs below the content box; a space advances without a quad; a
    // character the font lacks takes no room and keeps the kerning pair intact.
    auto ag = pond::layoutBitmapText(font_, "Ag");
    expectRect(ag.glyphs[1].quad, 12, -2, 8, 16);
    auto spaced = pond::layoutBitmapText(font_, "A B");
    ASSERT_EQ(spaced.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(spaced.glyphs[1].quad.minX(), 18);
    EXPECT_EQ(quads(pond::layoutBitmapText(font_, "A?B")), quads(ab));
}

TEST_F(BitmapFontTest, LinesStackDownByLineHeight) {
    auto two = pond::layoutBitmapText(font_, "A\nB");
    ASSERT_EQ(two.glyphs.size(), 2u);
    expectRect(two.glyphs[0].quad, 1, 24, 10, 14);
    expectRect(two.glyphs[1].quad, 0, 4, 9, 14);
    EXPECT_EQ(two.glyphs[1].line, 1);
    EXPECT_EQ(two.size, pond::Size(12, 40));
    // Without a width, shorter lines align within the widest one.
    auto right = pond::layoutBitmapText(font_, "AB\nB", 0, TextHAlignment::Right);
    EXPECT_FLOAT_EQ(right.glyphs[2].quad.minX(), 10);  // 20 - 10

    auto empty = pond::layoutBitmapText(font_, "");
    EXPECT_TRUE(empty.glyphs.empty());
    EXPECT_EQ(empty.size, pond::Size(0, 20));
}

TEST_F(BitmapFontTest, WidthAlignsAndWraps) {
    struct Case {
        TextHAlignment alignment;
        float x;
    } cases[] = {{TextHAlignment::Left, 1}, {TextHAlignment::Center, 10}, {TextHAlignment::Right, 19}};
    for (const Case& c : cases) {
        auto layout = pond::layoutBitmapText(font_, "A", 30, c.alignment);
        EXPECT_FLOAT_EQ(layout.glyphs[0].quad.minX(), c.x);
        EXPECT_EQ(layout.size, pond::Size(30, 20));
    }
    // "A A" is exactly 30 wide and stays together; the third A goes down a line.
    auto words = pond::layoutBitmapText(font_, "A A A", 30);
    ASSERT_EQ(words.glyphs.size(), 3u);
    EXPECT_EQ(words.glyphs[1].line, 0);
    EXPECT_EQ(words.glyphs[2].line, 1);
    EXPECT_FLOAT_EQ(words.glyphs[2].quad.minX(), 1);
    EXPECT_EQ(words.size, pond::Size(30, 40));
    // A word longer than the width breaks between characters.
    auto word = pond::layoutBitmapText(font_, "AAAA", 25);
    EXPECT_EQ(word.lineWidths, (std::vector<float>{24, 24}));
    // A width narrower than one glyph still shows every glyph, one a line.
    EXPECT_EQ(pond::layoutBitmapText(font_, "AB", 3).lineWidths.size(), 2u);
}

TEST_F(BitmapFontTest, LayoutEdgeCases) {
    struct Case {
        const char* text;
        float width;
        TextHAlignment alignment;
        pond::Size size;
        std::vector<float> quads;  // x, y, w, h of each drawn glyph
    } cases[] = {
        {"A\n", 0, TextHAlignment::Left, {12, 40}, {1, 24, 10, 14}},
        {"A\r\nB", 0, TextHAlignment::Left, {12, 40}, {1, 24, 10, 14, 0, 4, 9, 14}},
        {"A\n\nB", 0, TextHAlignment::Left, {12, 60}, {1, 44, 10, 14, 0, 4, 9, 14}},
        {"??\n?", 0, TextHAlignment::Center, {0, 40}, {}},
        {"", 40, TextHAlignment::Right, {40, 20}, {}},
        // Without a width, lines align within the widest (20): B centred at 5.
        {"AB\nB", 0, TextHAlignment::Center, {20, 40}, {1, 24, 10, 14, 10, 24, 9, 14, 5, 4, 9, 14}},
        // Wrapped inside the word; each line kerned on its own and right-aligned in 25.
        {"ABAB",
         25,
         TextHAlignment::Right,
         {25, 40},
         {6, 24, 10, 14, 15, 24, 9, 14, 6, 4, 10, 14, 15, 4, 9, 14}},
        // A wrapped line loses the space it broke at, so centring sees "A" alone.
        {"A A", 20, TextHAlignment::Center, {20, 40}, {5, 24, 10, 14, 5, 4, 10, 14}},
    };
    for (const Case& c : cases) {
        const BitmapTextLayout layout = pond::layoutBitmapText(font_, c.text, c.width, c.alignment);
        EXPECT_EQ(layout.size, c.size) << c.text;
        EXPECT_EQ(quads(layout), c.quads) << c.text;
    }
}

TEST_F(BitmapFontTest, LabelFollowsItsText) {
    pond::LabelBMFont* label = pond::LabelBMFont::create("AB", "demo/tiny.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), pond::Size(20, 20));
    EXPECT_EQ(label->getAnchorPoint(), pond::Vec2(0.5f, 0.5f));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), pond::Size(0, 20));
    label->setString("A\nB");
    EXPECT_EQ(label->getString(), "A\nB");
    EXPECT_EQ(label->getContentSize(), pond::Size(12, 40));
    label->setWidth(50);
    label->setAlignment(TextHAlignment::Center);
    EXPECT_EQ(label->getContentSize(), pond::Size(50, 40));
    EXPECT_FLOAT_EQ(label->getLayout().glyphs[0].quad.minX(), 20);  // (50 - 12) / 2 + 1
    EXPECT_TRUE(logs_.empty());
}

TEST_F(BitmapFontTest, BadFontFilesGiveOneLineAndNoLabel) {
    const std::string dir = ::testing::TempDir();
    test_support::writeFile(dir + "/nopage.fnt",
                            "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n"
                            "page id=0 file=\"absent.png\"\n"
                            "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5\n");
    struct Case {
        std::string file;
        std::string mention;
    } cases[] = {
        {"demo/truncated.fnt", "line 7: ends without a line break"},
        {"demo/not_a_png.png", "line 1"},
        {"demo/absent.fnt", "not found"},
        {dir + "/nopage.fnt", "absent.png"},
    };
    for (const Case& c : cases) {
        logs_.clear();
        EXPECT_EQ(pond::LabelBMFont::create("AB", c.file), nullptr) << c.file;
        ASSERT_FALSE(logs_.empty()) << c.file;
        // The font's own line names it; a missing page image adds the cache's line.
        EXPECT_LE(logs_.size(), c.file == cases[3].file ? 2u : 1u) << c.file;
        EXPECT_NE(logs_.back().find(c.file), std::string::npos) << logs_.back();
        EXPECT_NE(logs_.back().find(c.mention), std::string::npos) << logs_.back();
    }
}

}  // namespace
