// Character-atlas labels (cells, content size, what is drawn) and TrueType labels
// (measuring, wrapping and alignment inside the box). The atlas fixture digits.png is
// 80 x 40: cells of 16 x 20, '0'..'4' on the top row, '5'..'9' below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pond/label.h"
#include "pond/render.h"
#include "pond/texture.h"
#include "support/media_fixture.h"

namespace {

// Keeps every triangle batch it is given.
class RecordingRenderer : public pond::Renderer {
public:
    // The texture is a plain pointer the recorder does not own, while the vertices are copied so a
    // test can read them after the draw has returned.
    struct Call {
        pond::Texture* texture;
        std::vector<pond::Vertex> vertices;
    };
    // Clearing here makes each recorded frame stand alone, so a second draw in one test does not
    // add to the counts of the first.
    void beginFrame() override { calls.clear(); }
    // The index list is ignored, so tests count vertices rather than triangles: a quad is four
    // vertices here.
    void drawTriangles(pond::Texture* texture, const pond::Vertex* v, int n, const int*, int) override {
        calls.push_back({texture, std::vector<pond::Vertex>(v, v + n)});
    }
    void endFrame() override {}
    std::vector<Call> calls;
};

class LabelTest : public test_support::MediaTest {
protected:
    // Draws one node at the origin of design space, unmoved.
    RecordingRenderer& drawAlone(pond::Node* node) {
        // Must come before the draw, or batches from an earlier call would still be in the list.
        recorder_.beginFrame();
        // With the identity transform, a label at position (0, 0) with its anchor at its
        // lower-left corner records vertices in its own coordinates.
        node->draw(recorder_, pond::AffineTransform::identity(), 255);
        return recorder_;
    }

    // Callers hold references into this member, so a later drawAlone replaces the calls seen
    // through a reference taken earlier.
    RecordingRenderer recorder_;
};

const char* kDigits = "demo/digits.png";
const char* kFont = "demo/DejaVuSans.ttf";

// The cell index is the character minus the first one, split by the sheet's five columns (80 /
// 16). '9' gives index 9, so column 4 and row 1, with its origin at (64, 20). '/' and ':' are the
// direct neighbours of '0' and '9' and test both ends of the range.
TEST_F(LabelTest, AtlasCellsRunLeftToRightThenDown) {
    pond::LabelAtlas* label = pond::LabelAtlas::create("0", kDigits, 16, 20, '0');
    ASSERT_NE(label, nullptr);
    struct Case {
        int c;
        bool present;
        float x, y;
    } cases[] = {{'0', true, 0, 0},   {'4', true, 64, 0}, {'5', true, 0, 20},
                 {'9', true, 64, 20}, {'/', false, 0, 0}, {':', false, 0, 0}};
    for (const Case& c : cases) {
        pond::Rect cell;
        ASSERT_EQ(label->cellFor(c.c, cell), c.present) << char(c.c);
        // When the character has no cell there is no rectangle to compare, only the false result.
        if (!c.present) continue;
        EXPECT_EQ(cell.origin, pond::Vec2(c.x, c.y)) << char(c.c);
        EXPECT_EQ(cell.size, pond::Size(16, 20));
    }
    // Another first character shifts every cell.
    pond::LabelAtlas* letters = pond::LabelAtlas::create("", kDigits, 16, 20, 'A');
    pond::Rect cell;
    // 'F' is five places after 'A', so it takes the first cell of the second row, as '5' does when
    // the sheet starts at '0'.
    ASSERT_TRUE(letters->cellFor('F', cell));
    EXPECT_EQ(cell.origin, pond::Vec2(0, 20));
}

TEST_F(LabelTest, AtlasSizeFollowsTextAndBlankCellsKeepTheirPlace) {
    pond::LabelAtlas* label = pond::LabelAtlas::create("123", kDigits, 16, 20, '0');
    ASSERT_NE(label, nullptr);
    // The width is the number of characters times the cell width, 3 * 16 = 48, and the height is
    // one cell.
    EXPECT_EQ(label->getContentSize(), pond::Size(48, 20));
    EXPECT_EQ(label->getAnchorPoint(), pond::Vec2(0, 0));  // placed by its lower-left corner
    label->setString("");
    // Empty text keeps the height of one cell and loses only its width.
    EXPECT_EQ(label->getContentSize(), pond::Size(0, 20));

    label->setString(":5");  // ':' has no cell: a gap, then '5' in the second place
    EXPECT_EQ(label->getContentSize(), pond::Size(32, 20));
    auto& calls = drawAlone(label).calls;
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].vertices.size(), 4u);  // one quad: bl, br, tl, tr
    const auto& v = calls[0].vertices;
    // The second place starts at 1 * 16 = 16 and ends at 32, so the gap moved the quad although it
    // added no vertices of its own.
    EXPECT_FLOAT_EQ(v[0].x, 16);
    EXPECT_FLOAT_EQ(v[0].y, 0);
    EXPECT_FLOAT_EQ(v[3].x, 32);
    EXPECT_FLOAT_EQ(v[3].y, 20);
    // '5' is the bottom-left cell: u 0..0.2, v 0.5..1 (v runs down the sheet).
    EXPECT_FLOAT_EQ(v[0].u, 0);
    // Design y runs up but v runs down, so the bottom vertex takes the larger v. One cell spans 16
    // / 80 = 0.2 in u and 20 / 40 = 0.5 in v.
    EXPECT_FLOAT_EQ(v[0].v, 1);
    EXPECT_FLOAT_EQ(v[3].u, 0.2f);
    EXPECT_FLOAT_EQ(v[3].v, 0.5f);
}

TEST_F(LabelTest, AtlasRefusesUnusableSheets) {
    EXPECT_EQ(pond::LabelAtlas::create("1", kDigits, 0, 20, '0'), nullptr);
    EXPECT_EQ(pond::LabelAtlas::create("1", kDigits, 100, 20, '0'), nullptr);  // wider than the sheet
    EXPECT_EQ(pond::LabelAtlas::create("1", "demo/absent.png", 16, 20, '0'), nullptr);
    EXPECT_EQ(pond::LabelAtlas::create("1", "demo/not_a_png.png", 16, 20, '0'), nullptr);
    // Each refusal logs exactly one line, in call order. The count is asserted because index 3 is
    // read next.
    ASSERT_EQ(logs_.size(), 4u);
    EXPECT_NE(logs_[3].find("demo/not_a_png.png"), std::string::npos);
}

TEST_F(LabelTest, TrueTypeWithoutBoxFitsItsText) {
    pond::LabelTTF* label = pond::LabelTTF::create("Hello", kFont, 20);
    ASSERT_NE(label, nullptr);
    const pond::Size size = label->getContentSize();
    // Loose bounds, because exact glyph widths depend on the font rasteriser.
    EXPECT_GT(size.width, 30);
    EXPECT_LT(size.width, 80);
    EXPECT_GT(size.height, 20);  // one line skip of a 20-pixel font
    EXPECT_LT(size.height, 30);
    ASSERT_EQ(label->getLineRects().size(), 1u);
    EXPECT_EQ(label->getLineRects()[0].origin, pond::Vec2(0, 0));
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->pixelsWide(), int(size.width));

    // Saved before setString, which lays the text out again and changes the content size.
    const float oneLine = size.width;
    label->setString("Hello Hello");
    EXPECT_GT(label->getContentSize().width, oneLine * 1.8f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), pond::Size(0, 0));
    // Clearing the text also drops the texture made for the earlier string.
    EXPECT_EQ(label->getTexture(), nullptr);
}

// The three cases pair the alignments so that each horizontal and each vertical value is used
// once; the nine combinations are not all tried.
TEST_F(LabelTest, TrueTypeAlignsTheBlockInItsBox) {
    const pond::Size box(328, 163);
    struct Case {
        pond::TextHAlignment h;
        pond::TextVAlignment v;
    } cases[] = {
        {pond::TextHAlignment::Left, pond::TextVAlignment::Top},
        {pond::TextHAlignment::Center, pond::TextVAlignment::Center},
        {pond::TextHAlignment::Right, pond::TextVAlignment::Bottom},
    };
    for (const Case& c : cases) {
        // Two lines at 34 pixels: the text wraps inside 328.
        pond::LabelTTF* label = pond::LabelTTF::create("Clear all the bubbles", kFont, 34, box, c.h, c.v);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), box);
        const auto& lines = label->getLineRects();
        ASSERT_EQ(lines.size(), 2u);
        for (const pond::Rect& r : lines) {
            EXPECT_LE(r.size.width, box.width);
            if (c.h == pond::TextHAlignment::Left) {
                EXPECT_FLOAT_EQ(r.minX(), 0);
            }
            if (c.h == pond::TextHAlignment::Center) {
                EXPECT_NEAR(r.midX(), box.width / 2, 0.01);
            }
            if (c.h == pond::TextHAlignment::Right) {
                EXPECT_FLOAT_EQ(r.maxX(), box.width);
            }
        }
        // y runs up, so the first line is the higher one and its bottom edge meets the top edge of
        // the second.
        EXPECT_FLOAT_EQ(lines[0].minY(), lines[1].maxY());  // stacked without a gap
        if (c.v == pond::TextVAlignment::Top) {
            EXPECT_FLOAT_EQ(lines[0].maxY(), box.height);
        }
        if (c.v == pond::TextVAlignment::Center) {
            // The middle of the block is the mean of its top and bottom edges, here 163 / 2 =
            // 81.5.
            EXPECT_NEAR((lines[0].maxY() + lines[1].minY()) / 2, box.height / 2, 0.01);
        }
        if (c.v == pond::TextVAlignment::Bottom) {
            EXPECT_FLOAT_EQ(lines[1].minY(), 0);
        }
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_EQ(label->getTexture()->pixelsWide(), 328);
        EXPECT_EQ(label->getTexture()->pixelsHigh(), 163);
    }
}

// A zero height in the box means no fixed height: the content grows by one line height per wrapped
// line, while the width stays at 90 even if every line is narrower.
TEST_F(LabelTest, TrueTypeWrapsToTheBoxWidthAndGrowsWithoutAHeight) {
    pond::LabelTTF* label =
        pond::LabelTTF::create("one two three four five six seven", kFont, 20, pond::Size(90, 0));
    ASSERT_NE(label, nullptr);
    const auto& lines = label->getLineRects();
    ASSERT_GE(lines.size(), 3u);
    for (const pond::Rect& r : lines) EXPECT_LE(r.size.width, 90);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 90);
    EXPECT_FLOAT_EQ(label->getContentSize().height, lines[0].size.height * float(lines.size()));
    // An explicit line break is kept.
    label->setDimensions(pond::Size());
    // The box was removed just before, so there is no width to wrap at and the second line can
    // only come from the break.
    label->setString("a\nb");
    EXPECT_EQ(label->getLineRects().size(), 2u);
}

TEST_F(LabelTest, TrueTypeEdgeBoxes) {
    // Empty text, and boxes smaller than one line of a 20-pixel font (line skip ~23).
    struct Case {
        const char* name;
        std::string text;
        // A zero dimension sets no limit on that side, and a default Size leaves both free.
        pond::Size box;
        pond::TextVAlignment v;
        // A non-zero box dimension is the content size on that side, even when the text is empty
        // or does not fit.
        pond::Size content;
        bool texture;
    } cases[] = {
        {"empty, no box", "", pond::Size(), pond::TextVAlignment::Top, pond::Size(0, 0), false},
        {"empty, full box", "", pond::Size(100, 40), pond::TextVAlignment::Center, pond::Size(100, 40),
         false},
        {"empty, width only", "", pond::Size(100, 0), pond::TextVAlignment::Top, pond::Size(100, 0), false},
        {"short box, top", "Hello", pond::Size(100, 8), pond::TextVAlignment::Top, pond::Size(100, 8), true},
        {"short box, centre", "Hello", pond::Size(100, 8), pond::TextVAlignment::Center, pond::Size(100, 8),
         true},
        {"short box, bottom", "Hello", pond::Size(100, 8), pond::TextVAlignment::Bottom, pond::Size(100, 8),
         true},
        {"narrow box", "Hello world", pond::Size(3, 8), pond::TextVAlignment::Top, pond::Size(3, 8), true},
    };
    for (const Case& c : cases) {
        pond::LabelTTF* label =
            pond::LabelTTF::create(c.text, kFont, 20, c.box, pond::TextHAlignment::Center, c.v);
        ASSERT_NE(label, nullptr) << c.name;
        const pond::Size size = label->getContentSize();
        EXPECT_EQ(size, c.content) << c.name;
        // Asserted rather than expected, since the pixel checks below dereference the texture.
        ASSERT_EQ(label->getTexture() != nullptr, c.texture) << c.name;
        if (c.texture) {
            // The texture is the box, whatever overflows it.
            EXPECT_EQ(label->getTexture()->pixelsWide(), int(c.box.width)) << c.name;
            EXPECT_EQ(label->getTexture()->pixelsHigh(), int(c.box.height)) << c.name;
        }
        drawAlone(label);  // draws (or skips) without trouble
    }
    // Line breaks only: three empty lines, three line heights, no width, nothing to draw.
    pond::LabelTTF* breaks = pond::LabelTTF::create("\n\n", kFont, 20);
    // Two breaks separate three lines, and the empty line after the last break counts too.
    EXPECT_EQ(breaks->getLineRects().size(), 3u);
    EXPECT_FLOAT_EQ(breaks->getContentSize().width, 0);
    EXPECT_EQ(breaks->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(breaks->getContentSize().height, 3 * breaks->getLineRects()[0].size.height);
    // A centred line taller than its box overflows it equally above and below.
    pond::LabelTTF* centred = pond::LabelTTF::create(
        "Hello", kFont, 20, pond::Size(100, 8), pond::TextHAlignment::Center, pond::TextVAlignment::Center);
    const pond::Rect& line = centred->getLineRects()[0];
    // The box is 8 high, so its middle is 4. A line of about 23 then runs from roughly -7.5 to
    // 15.5.
    EXPECT_NEAR(line.midY(), 4, 0.01);
    // None of the labels above may log anything: empty text and overflow are normal input, not
    // errors.
    EXPECT_TRUE(logs_.empty());
}

// The literal is split before "0~" because a hex escape takes every hex digit that follows, so the
// '0' would otherwise become part of the \xff escape.
TEST_F(LabelTest, AtlasSkipsCharactersOutsideTheSheet) {
    // Multi-byte and malformed UTF-8 count one cell each; only cells on the sheet draw.
    pond::LabelAtlas* label = pond::LabelAtlas::create(
        "9\xc3\xa9\xff"
        "0~",
        kDigits, 16, 20, '0');
    ASSERT_NE(label, nullptr);
    // Six bytes make five cells: '9', the two-byte character, the stray byte, '0' and '~'.
    EXPECT_EQ(label->getContentSize(), pond::Size(5 * 16, 20));
    auto& calls = drawAlone(label).calls;
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].vertices.size(), 8u);  // '9' and '0'
    EXPECT_FLOAT_EQ(calls[0].vertices[0].x, 0);
    // Vertex 4 opens the second quad. '0' is the fourth character, so it starts at 3 * 16 = 48.
    EXPECT_FLOAT_EQ(calls[0].vertices[4].x, 48);
    // Nothing on the sheet at all: no draw call.
    label->setString("~~");
    EXPECT_TRUE(drawAlone(label).calls.empty());
}

// Covers a font file that is absent, one that exists but is not a font, and a zero size. Each
// gives no label and one log line, and for the two file cases that line names the path.
TEST_F(LabelTest, TrueTypeRefusesMissingFontsAndBadSizes) {
    EXPECT_EQ(pond::LabelTTF::create("x", "demo/absent.ttf", 20), nullptr);
    EXPECT_EQ(pond::LabelTTF::create("x", "demo/not_a_png.png", 20), nullptr);
    EXPECT_EQ(pond::LabelTTF::create("x", kFont, 0), nullptr);
    ASSERT_EQ(logs_.size(), 3u);
    EXPECT_NE(logs_[0].find("demo/absent.ttf"), std::string::npos);
    EXPECT_NE(logs_[1].find("demo/not_a_png.png"), std::string::npos);
}

}  // namespace
