// TrueType labels: lines are measured and wrapped here, rendered one by one with
// SDL2_ttf (white, so the node colour tints them) and copied into one texture per text.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <mutex>

#include "backend/sdl/surface_texture.h"
#include "media/text_util.h"
#include "pond/files.h"
#include "pond/label.h"
#include "pond/log.h"

namespace pond {
namespace {

// Opened fonts live for the whole run (labels come and go with every screen) and are
// closed at exit. A label only uses its font while it re-renders, never when drawn.
struct FontCache {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    bool initialised = false;
    // Fonts must be closed before TTF_Quit shuts the library down, and TTF_Quit is called only if
    // TTF_Init succeeded.
    ~FontCache() {
        for (auto& entry : fonts) TTF_CloseFont(entry.second);
        fonts.clear();
        if (initialised) TTF_Quit();
    }
};
FontCache g_ttf;

// Returns a font owned by the cache, so callers must not close it. The lock is held across the
// lookup and the opening, so two threads cannot open the same entry twice. Failures are not
// stored, and a later call tries again.
TTF_Font* openFont(const std::string& fontFile, int pixelSize) {
    std::lock_guard<std::mutex> lock(g_ttf.mutex);
    // Size is part of the key because a TTF_Font is opened at one size: the same file at 24 and 32
    // pixels makes two entries.
    auto key = std::make_pair(fontFile, pixelSize);
    auto it = g_ttf.fonts.find(key);
    if (it != g_ttf.fonts.end()) return it->second;
    if (!g_ttf.initialised) {
        if (TTF_Init() != 0) {
            log("font %s: TrueType support unavailable: %s", fontFile.c_str(), TTF_GetError());
            return nullptr;
        }
        g_ttf.initialised = true;
    }
    const std::string full = FileUtils::shared().fullPathForFilename(fontFile);
    if (full.empty()) {
        log("font %s: file not found", fontFile.c_str());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(full.c_str(), pixelSize);
    if (!font) {
        log("font %s: cannot open: %s", fontFile.c_str(), TTF_GetError());
        return nullptr;
    }
    g_ttf.fonts[key] = font;
    return font;
}

// Measures the string as a whole. A failure counts as width 0, so the line is laid out as if it
// were empty instead of stopping the label.
float measure(TTF_Font* font, const std::u32string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, media::encodeUtf8(text).c_str(), &w, &h) != 0) return 0;
    return float(w);
}

// Limits the area and not the sides: 8192 by 2048 is exactly at the limit and passes, although one
// side is longer than 4096.
constexpr long kMaxTexturePixels = 4096L * 4096L;

}  // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontFile, float fontSize,
                           const Size& box, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return media::createNode<LabelTTF>([&](LabelTTF* l) {
        return l->initWithString(text, fontFile, fontSize, box, hAlignment, vAlignment);
    });
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& box, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(fontSize >= 1 && fontSize <= 1000)) {
        log("font %s: bad size %g", fontFile.c_str(), double(fontSize));
        return false;
    }
    // The font is opened at a whole pixel size, so 23.5 and 24 share one cache entry. The range
    // check above keeps the rounded size at 1 or more.
    TTF_Font* font = openFont(fontFile, int(std::lround(fontSize)));
    if (!font) return false;
    font_ = font;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    // A side that is not positive becomes 0, which render takes as "fit this side to the text".
    box_ = Size(box.width > 0 ? box.width : 0, box.height > 0 ? box.height : 0);
    hAlign_ = hAlignment;
    vAlign_ = vAlignment;
    text_ = text;
    render();
    return true;
}

LabelTTF::~LabelTTF() = default;

void LabelTTF::setString(const std::string& utf8) {
    // Rendering makes a new surface and texture, so equal text returns before that work.
    if (utf8 == text_) return;
    text_ = utf8;
    render();
}

void LabelTTF::setDimensions(const Size& box) {
    box_ = Size(box.width > 0 ? box.width : 0, box.height > 0 ? box.height : 0);
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
    hAlign_ = a;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
    vAlign_ = a;
    render();
}

// Measures and places the lines first, then paints them into a new texture. The old texture is
// dropped at the start, so an early return leaves the label blank instead of showing outdated
// text. Content size and line rectangles are set before painting, so they hold even when no
// texture can be made.
void LabelTTF::render() {
    texture_.reset();
    lineRects_.clear();
    auto* font = static_cast<TTF_Font*>(font_);
    if (!font) return;

    const auto lines = media::wrapLines(media::decodeUtf8(text_), box_.width,
                                        [&](const std::u32string& s) { return measure(font, s); });
    // Uses the font's recommended distance between baselines as the height of a line, so lines
    // keep even spacing whatever characters they hold.
    const float lineHeight = float(TTF_FontLineSkip(font));
    std::vector<float> widths;
    float widest = 0;
    for (const auto& l : lines) {
        widths.push_back(measure(font, l));
        widest = std::max(widest, widths.back());
    }
    const float blockHeight = lineHeight * float(lines.size());
    const bool emptyText = text_.empty();
    // A fixed side wins over the text, even for empty text. A side without a fixed size takes the
    // measured extent, or 0 when there is no text.
    const float width = box_.width > 0 ? box_.width : (emptyText ? 0.0f : widest);
    const float height = box_.height > 0 ? box_.height : (emptyText ? 0.0f : blockHeight);
    setContentSize(Size(width, height));

    // Content space is y up: the block's top edge, then each line below it.
    float blockTop = height;
    if (vAlign_ == TextVAlignment::Center)
        blockTop = height - (height - blockHeight) * 0.5f;
    else if (vAlign_ == TextVAlignment::Bottom)
        blockTop = blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float slack = width - widths[i];
        const float x = hAlign_ == TextHAlignment::Left     ? 0.0f
                        : hAlign_ == TextHAlignment::Center ? slack * 0.5f
                                                            : slack;
        const float top = blockTop - lineHeight * float(i);
        // One rectangle is stored per line, empty lines included, so the painting loop can use the
        // same index for both lists.
        lineRects_.push_back(Rect(x, top - lineHeight, widths[i], lineHeight));
    }
    if (emptyText) return;

    // Rounded up so that a fractional box is covered in full: a width of 30.5 needs 31 pixels.
    const int texW = int(std::ceil(width)), texH = int(std::ceil(height));
    if (texW <= 0 || texH <= 0) return;
    if (long(texW) * long(texH) > kMaxTexturePixels) {
        log("font %s: text box %dx%d too large to draw", fontFile_.c_str(), texW, texH);
        return;
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, texW, texH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        log("font %s: cannot make a %dx%d surface: %s", fontFile_.c_str(), texW, texH, SDL_GetError());
        return;
    }
    // The canvas starts white with zero alpha. The text is white as well, so the colour stays the
    // same across its edges and just the alpha varies.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        // SDL_ttf reports an error for text of zero width. Skipping the line loses nothing, since
        // its place is already accounted for in the rectangles.
        if (lines[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, media::encodeUtf8(lines[i]).c_str(), white);
        // A line that fails to render leaves a gap, and the remaining lines are still painted.
        if (!line) continue;
        // A plain copy: blending onto the transparent canvas would darken the edges.
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        const Rect& r = lineRects_[i];
        // Turns y-up content space into surface rows that count from the top. On a canvas 40 high,
        // a line whose top is at 40 lands on row 0, and one whose top is at 20 lands on row 20.
        SDL_Rect at{int(std::lround(r.minX())), int(std::lround(float(texH) - r.maxY())), line->w, line->h};
        // The blit clips to the canvas, so text that overflows a fixed box is cut off at its edge.
        SDL_BlitSurface(line, nullptr, canvas, &at);
        SDL_FreeSurface(line);
    }
    texture_ = backend::textureFromSurface("text:" + fontFile_, canvas);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
    if (!texture_ || opacity == 0) return;
    // The quad uses the texture's size and not the content size, so texels are not squeezed after
    // rounding up. Content 30.5 high with a texture of 31 puts the quad's lower edge at -0.5.
    const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
    const Size& size = getContentSize();
    scratch_.clear();
    // The texture covers the content box from its top-left corner.
    media::pushQuad(scratch_, toWorld, Rect(0, size.height - th, tw, th), 0, 0, 1, 1,
                    media::vertexColor(color_, opacity));
    media::drawQuads(renderer, texture_.get(), scratch_, 0, 1);
}

}  // namespace pond
