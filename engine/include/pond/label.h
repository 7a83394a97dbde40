// Labels: nodes that show a line (or lines) of text, anchored at their centre
// (character-atlas labels excepted: they anchor at their lower-left corner).
//  - LabelBMFont: a bitmap font in the AngelCode text .fnt format with its page images;
//  - LabelAtlas:  a sheet of fixed-size character cells (digits, mostly);
//  - LabelTTF:    a TrueType font rendered through SDL2_ttf inside an optional box.
// Every label's content size follows its text; setColor tints it, opacity fades it.
// A font or image that cannot be read gives one log line naming the file and no label.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pond/node.h"
#include "pond/render.h"
#include "pond/texture.h"

namespace pond {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Base of every label; dumps and tests read the text through it.
class Label : public Node {
public:
    Label();
    // Replaces the text; the content size follows at once.
    virtual void setString(const std::string& utf8) = 0;
    // The text as last set.
    const std::string& getString() const { return text_; }

protected:
    std::string text_;
    std::vector<Vertex> scratch_;  // per-draw vertices, reused between frames
};

// --- AngelCode text .fnt ---------------------------------------------------------------

// One character of a bitmap font. Pixel values as the file gives them: the cell is
// measured from the page's top-left; yoffset runs down from the top of the line.
struct BitmapFontGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct BitmapFontData {
    std::string face;
    int size = 0;
    int lineHeight = 0;              // distance from one line's top to the next
    int base = 0;                    // from the line's top down to the baseline
    int scaleW = 0, scaleH = 0;      // page size in pixels
    std::vector<std::string> pages;  // page image files by page id, relative to the .fnt
    std::unordered_map<uint32_t, BitmapFontGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;  // (first, second) -> amount

    const BitmapFontGlyph* glyph(uint32_t id) const;           // null when the font lacks it
    int kerningAmount(uint32_t first, uint32_t second) const;  // 0 when there is none
};

// Parses the text form of an AngelCode .fnt file (lines info, common, page, chars, char,
// kerning, kernings). Returns nothing on failure and a one-line reason in *error
// ("line 7: char lacks xadvance", "4 of 10 chars", ...). Never throws.
std::optional<BitmapFontData> parseBitmapFont(const std::string& text, std::string* error = nullptr);

// Reads and parses a .fnt asset through FileUtils, cached by path; null and one log line
// naming the file when it is missing or bad.
std::shared_ptr<const BitmapFontData> loadBitmapFont(const std::string& fntFile);
// Forgets every cached font (tests, asset reloads).
void purgeBitmapFontCache();

// A glyph placed by layoutBitmapText, in label content space (origin bottom-left, y up).
struct PlacedGlyph {
    const BitmapFontGlyph* glyph = nullptr;
    Rect quad;     // where its cell is drawn
    int line = 0;  // 0 = first line
};

struct BitmapTextLayout {
    std::vector<PlacedGlyph> glyphs;  // glyphs with an empty cell (spaces) are left out
    std::vector<float> lineWidths;    // pen advance of each line, kerning included
    Size size;                        // the label's content size
};

// Lays text out: each glyph's cell at pen + xoffset, yoffset below the line's top, the pen
// moving by xadvance plus kerning; '\n' starts a line lineHeight further down. With
// width > 0 lines wrap at spaces (or inside a word longer than the width), the content
// width is `width` and lines are aligned within it; otherwise within the widest line.
// The content height is lineHeight per line (one line for an empty text: height, no width).
BitmapTextLayout layoutBitmapText(const BitmapFontData& font, const std::string& utf8, float width = 0,
                                  TextHAlignment alignment = TextHAlignment::Left);

class LabelBMFont : public Label {
public:
    // A label of `text` in the font `fntFile` (asset path; page images beside it).
    // width > 0 wraps and aligns the lines in that width. Null when the font is unusable.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        TextHAlignment alignment);

    void setString(const std::string& utf8) override;
    void setWidth(float width);  // 0 = no wrapping
    float getWidth() const { return width_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    const std::string& getFntFile() const { return fntFile_; }
    const BitmapFontData& getFont() const { return *font_; }
    const BitmapTextLayout& getLayout() const { return layout_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    void relayout();

    std::string fntFile_;
    std::shared_ptr<const BitmapFontData> font_;
    std::vector<RefPtr<Texture>> pages_;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    BitmapTextLayout layout_;
};

// --- character atlas ---------------------------------------------------------------------

class LabelAtlas : public Label {
public:
    // Cells of itemWidth x itemHeight pixels, read left to right then top to bottom;
    // the first cell shows `startChar`. A character without a cell leaves a blank cell.
    // Null when the sheet cannot be loaded or a cell size is not positive. Anchored at
    // (0, 0): placed by its lower-left corner.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startChar);

    void setString(const std::string& text) override;  // content size = (n x itemWidth, itemHeight)
    // The cell (pixels from the sheet's top-left) that shows `c`; false when there is none.
    bool cellFor(int c, Rect& pixels) const;
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    RefPtr<Texture> texture_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    std::u32string chars_;  // the text, decoded once per change
};

// --- TrueType ------------------------------------------------------------------------------

class LabelTTF : public Label {
public:
    // `text` in `fontFile` (asset path) at `fontSize` pixels. A box of (0, 0) fits the text;
    // a box of (w, 0) wraps at width w and grows in height; a full box wraps at its width,
    // aligns the text block inside it and clips what does not fit. Null when the font
    // cannot be opened.
    static LabelTTF* create(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& box = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                        TextHAlignment hAlignment, TextVAlignment vAlignment);
    ~LabelTTF() override;

    void setString(const std::string& utf8) override;  // renders the text once per change
    void setDimensions(const Size& box);
    const Size& getDimensions() const { return box_; }
    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    float getFontSize() const { return fontSize_; }
    // Each laid-out line's box (measured width x the font's line height) in content space
    // (origin bottom-left, y up), before clipping to the box.
    const std::vector<Rect>& getLineRects() const { return lineRects_; }
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

private:
    void render();

    std::string fontFile_;
    float fontSize_ = 0;
    Size box_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    void* font_ = nullptr;     // TTF_Font*, shared through the font cache
    RefPtr<Texture> texture_;  // the rendered text, white, tinted when drawn
    std::vector<Rect> lineRects_;
};

}  // namespace pond
