/*
 * Draws text from images in two ways: with glyphs of varying size taken from a parsed font's
 * pages, or with equal cells cut from one sheet. Initialising loads the images and stores the
 * text; later changes recompute the content size, and drawing builds quads from that stored state,
 * tinted with the node's colour. The font label's layout holds pointers into its font, so the font
 * has to be kept as long as the layout is. Cell sizes must be set before the atlas text, because
 * the content size is derived from them.
 */
#include "media/text_util.h"
#include "pond/label.h"
#include "pond/log.h"
#include "pond/texture.h"

namespace pond {

Label::Label() {
    anchor_ = Vec2(0.5f, 0.5f);
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    return media::createNode<LabelBMFont>(
        [&](LabelBMFont* l) { return l->initWithString(text, fntFile, width, alignment); });
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    if (!Node::init()) return false;
    font_ = loadBitmapFont(fntFile);
    if (!font_) return false;
    // Page names are taken relative to the .fnt file: "fonts/a.fnt" with page "a_0.png" loads
    // "fonts/a_0.png". Without a slash the page name is used alone.
    const size_t slash = fntFile.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
    pages_.clear();
    for (const std::string& page : font_->pages) {
        Texture* t = TextureCache::shared().addImage(dir + page);
        if (!t) {
            log("font %s: page image %s cannot be loaded", fntFile.c_str(), (dir + page).c_str());
            return false;
        }
        // Pages are added in the font's own order, so a glyph's page number indexes this list
        // directly.
        pages_.emplace_back(t);
    }
    fntFile_ = fntFile;
    // Zero, negative and NaN widths all fail the comparison and become 0, meaning no fixed width.
    width_ = width > 0 ? width : 0;
    alignment_ = alignment;
    text_ = text;
    relayout();
    return true;
}

// Needs font_ to be set. The content size is updated with the layout, so the anchor and the placed
// quads refer to the same box.
void LabelBMFont::relayout() {
    layout_ = layoutBitmapText(*font_, text_, width_, alignment_);
    setContentSize(layout_.size);
}

void LabelBMFont::setString(const std::string& utf8) {
    // Equal text skips the layout work. Before a font is loaded the text is merely stored, and
    // init later overwrites it.
    if (utf8 == text_ && font_) return;
    text_ = utf8;
    if (font_) relayout();
}

void LabelBMFont::setWidth(float width) {
    width_ = width > 0 ? width : 0;
    if (font_) relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    if (font_) relayout();
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (layout_.glyphs.empty() || opacity == 0) return;
    const Color4B color = media::vertexColor(color_, opacity);
    scratch_.clear();
    // Pushes one quad per placed glyph in layout order, so a glyph's index is also its quad's
    // index; the runs below depend on that.
    for (const PlacedGlyph& p : layout_.glyphs) {
        const BitmapFontGlyph& g = *p.glyph;
        const Texture* page = pages_[size_t(g.page)].get();
        // Pixel positions become fractions of the page: x 64 on a page 256 wide is 0.25. The
        // fallback of 1 prevents a division by zero.
        const float w = float(page->pixelsWide() > 0 ? page->pixelsWide() : 1);
        const float h = float(page->pixelsHigh() > 0 ? page->pixelsHigh() : 1);
        media::pushQuad(scratch_, toWorld, p.quad, float(g.x) / w, float(g.y) / h, float(g.x + g.width) / w,
                        float(g.y + g.height) / h, color);
    }
    // One call per run of glyphs on the same page.
    size_t start = 0;
    // Runs one step past the last glyph to send the final run; the end test comes first so that
    // step reads no glyph. Pages 0, 0, 1 give a call for quads 0 and 1, then one for quad 2.
    for (size_t i = 1; i <= layout_.glyphs.size(); ++i) {
        if (i == layout_.glyphs.size() ||
            layout_.glyphs[i].glyph->page != layout_.glyphs[start].glyph->page) {
            media::drawQuads(renderer, pages_[size_t(layout_.glyphs[start].glyph->page)].get(), scratch_,
                             start, i - start);
            start = i;
        }
    }
}

// --- LabelAtlas -----------------------------------------------------------------------------

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    return media::createNode<LabelAtlas>([&](LabelAtlas* l) {
        return l->initWithString(text, charMapFile, itemWidth, itemHeight, startChar);
    });
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startChar) {
    if (!Node::init()) return false;
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("atlas label %s: bad cell size %dx%d", charMapFile.c_str(), itemWidth, itemHeight);
        return false;
    }
    Texture* t = TextureCache::shared().addImage(charMapFile);
    if (!t) return false;  // the cache has named the file
    // Ensures at least one whole column and one whole row, so the first cell exists.
    if (t->pixelsWide() < itemWidth || t->pixelsHigh() < itemHeight) {
        log("atlas label %s: sheet %dx%d is smaller than one %dx%d cell", charMapFile.c_str(),
            t->pixelsWide(), t->pixelsHigh(), itemWidth, itemHeight);
        return false;
    }
    // Screens place digit strips by their lower-left corner (x - width / 2 to centre
    // them by hand), so atlas labels anchor at (0, 0) unlike the other labels.
    setAnchorPoint(Vec2(0, 0));
    texture_ = t;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_.clear();
    // Comes after the cell size is stored, because setString multiplies by it to get the content
    // size.
    setString(text);
    return true;
}

// Cells are numbered from startChar_, left to right and then down, and partial cells at the edges
// are ignored. With startChar 48 and 10-pixel cells on a sheet 50 wide, '7' (55) has index 7:
// column 2, row 1. False means the sheet has no cell for the character, and pixels is left unset.
bool LabelAtlas::cellFor(int c, Rect& pixels) const {
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return false;
    const long columns = texture_->pixelsWide() / itemWidth_;
    const long rows = texture_->pixelsHigh() / itemHeight_;
    const long index = long(c) - long(startChar_);
    if (index < 0 || index >= columns * rows) return false;
    pixels = Rect(float((index % columns) * itemWidth_), float((index / columns) * itemHeight_),
                  float(itemWidth_), float(itemHeight_));
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    chars_ = media::decodeUtf8(text);
    setContentSize(Size(float(chars_.size()) * float(itemWidth_), float(itemHeight_)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (!texture_ || text_.empty() || opacity == 0) return;
    const Color4B color = media::vertexColor(color_, opacity);
    const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
    scratch_.clear();
    float x = 0;
    size_t quads = 0;
    for (char32_t c : chars_) {
        Rect cell;
        if (cellFor(int(c), cell)) {
            media::pushQuad(scratch_, toWorld, Rect(x, 0, float(itemWidth_), float(itemHeight_)),
                            cell.minX() / tw, cell.minY() / th, cell.maxX() / tw, cell.maxY() / th, color);
            ++quads;
        }
        // A character without a cell still takes its place, which keeps the pen in step with the
        // width set in setString.
        x += float(itemWidth_);
    }
    media::drawQuads(renderer, texture_.get(), scratch_, 0, quads);
}

}  // namespace pond
