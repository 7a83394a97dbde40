// AngelCode text .fnt: parser, cache and layout.
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "media/text_util.h"
#include "pond/files.h"
#include "pond/label.h"
#include "pond/log.h"

namespace pond {

// The pointer leads into the font's own map, so it is good while the font lives unchanged. Null
// means the font lacks the id.
const BitmapFontGlyph* BitmapFontData::glyph(uint32_t id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

// Pairs are ordered: {65, 86} and {86, 65} are separate entries. A pair the font does not list
// needs no adjustment, hence 0.
int BitmapFontData::kerningAmount(uint32_t first, uint32_t second) const {
    if (kerning.empty()) return 0;
    auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
}

namespace {

// One line: a tag and its key=value pairs (values unquoted).
struct FntLine {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> pairs;
    // With a repeated key the first pair wins. The pointer goes stale when splitLine refills this
    // line.
    const std::string* find(const char* key) const {
        for (auto& p : pairs)
            if (p.first == key) return &p.second;
        return nullptr;
    }
};

// Newline is not in the set because the parser has already cut the text at newlines. Carriage
// return is, so files with CRLF line ends parse the same way.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line; false with a reason when a pair is malformed.
bool splitLine(const std::string& text, FntLine& out, std::string& why) {
    size_t i = 0, n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    size_t start = i;
    while (i < n && !isSpace(text[i])) ++i;
    // For "kerning first=65 second=86 amount=-2" the tag is "kerning" and three pairs follow. A
    // blank line leaves the tag empty, which the parser skips.
    out.tag = text.substr(start, i - start);
    out.pairs.clear();
    while (i < n) {
        while (i < n && isSpace(text[i])) ++i;
        // Trailing blanks end the line here; otherwise they would be read as an empty key without
        // a value.
        if (i >= n) break;
        size_t keyStart = i;
        while (i < n && text[i] != '=' && !isSpace(text[i])) ++i;
        std::string key = text.substr(keyStart, i - keyStart);
        // The equals sign must touch the key: "id =5" stops at the blank and is refused with "'id'
        // has no value".
        if (i >= n || text[i] != '=') {
            why = "'" + key + "' has no value";
            return false;
        }
        ++i;  // '='
        std::string value;
        if (i < n && text[i] == '"') {
            // Some writers escape a quote inside a name as \"; every other backslash is
            // kept as it stands (page paths written on Windows).
            size_t j = i + 1;
            for (; j < n && text[j] != '"'; ++j) {
                // Stepping over the backslash makes the push below add the quote itself, and the
                // loop then moves past it without ending the value.
                if (text[j] == '\\' && j + 1 < n && text[j + 1] == '"') ++j;
                value.push_back(text[j]);
            }
            if (j >= n) {
                why = "unterminated quote after " + key + "=";
                return false;
            }
            i = j + 1;
        } else {
            size_t valueStart = i;
            while (i < n && !isSpace(text[i])) ++i;
            // An unquoted value may be empty, as in "face= size=3". A number read from such a
            // value is refused later by parseInt.
            value = text.substr(valueStart, i - valueStart);
        }
        out.pairs.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

// A whole number; one past the int range (or past long's, saturated) still parses, so
// the caller's range check names it as out of range rather than as no number.
bool parseInt(const std::string& s, long& out) {
    // strtol skips leading white space by itself, so a quoted value such as " 5" has to be refused
    // before the call.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole string must be used up: "12px" stops at the p and is no number.
    if (end == s.c_str() || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

// Reads key as an int within [lo, hi]; false with a reason when absent or bad.
bool getInt(const FntLine& line, const char* key, long lo, long hi, int& out, std::string& why,
            bool required = true) {
    const std::string* v = line.find(key);
    if (!v) {
        // An absent optional key leaves out untouched, so the caller's default stands. An optional
        // key that is present but bad still fails.
        if (!required) return true;
        why = line.tag + " lacks " + key;
        return false;
    }
    long value = 0;
    if (!parseInt(*v, value)) {
        why = line.tag + " " + key + "=" + *v + " is not a whole number";
        return false;
    }
    // The comparison is made on the long, before narrowing, so the cast below keeps the value as
    // long as lo and hi themselves fit an int.
    if (value < lo || value > hi) {
        why = line.tag + " " + key + "=" + *v + " is out of range";
        return false;
    }
    out = int(value);
    return true;
}

// Bounding sizes and offsets also keeps sums small: x + width is at most 131072, far inside the
// int range.
constexpr long kMaxPixels = 65536;

}  // namespace

// Works in one pass, checking values as they are read, then tests what only the whole text can
// show: missing pages, declared counts and an empty glyph table. The first problem ends the parse.
// The error pointer may be null and is written only on failure.
std::optional<BitmapFontData> parseBitmapFont(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<BitmapFontData> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.empty()) return fail("empty file");
    if (text.compare(0, 3, "BMF") == 0)
        return fail("binary .fnt files are not supported (need the text form)");

    BitmapFontData font;
    bool haveCommon = false;
    int pageCount = 0;
    // -1 stands for "the file declared no count" and switches the matching check off; a declared 0
    // is still checked.
    int charsDeclared = -1, kerningsDeclared = -1;
    int charLines = 0, kerningLines = 0;
    std::vector<bool> pageSeen;

    size_t pos = 0;
    int lineNo = 0;
    FntLine line;
    std::string why;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string raw = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // After a final newline pos equals the text size, so the loop ends without inventing an
        // extra empty line.
        pos = nl == std::string::npos ? text.size() : nl + 1;
        ++lineNo;
        if (raw.find('\0') != std::string::npos) return fail("line " + std::to_string(lineNo) + ": not text");
        // Writers end every line; a last line without its end is a file cut inside it,
        // whose final number may have lost digits.
        if (nl == std::string::npos && raw.find_first_not_of(" \t\r") != std::string::npos)
            return fail("line " + std::to_string(lineNo) + ": ends without a line break (file cut short?)");
        // splitLine overwrites the tag and clears the pairs, which is why one FntLine can be
        // reused for the whole file.
        if (!splitLine(raw, line, why)) return fail("line " + std::to_string(lineNo) + ": " + why);
        if (line.tag.empty()) continue;
        auto bad = [&](const std::string& reason) {
            return fail("line " + std::to_string(lineNo) + ": " + reason);
        };

        if (line.tag == "info") {
            if (const std::string* face = line.find("face")) font.face = *face;
            if (!getInt(line, "size", -kMaxPixels, kMaxPixels, font.size, why, false)) return bad(why);
        } else if (line.tag == "common") {
            // A second common line would change the page count under glyphs already read.
            if (haveCommon) return bad("common given twice");
            // The chain stops at the first key that fails, so why describes that key and is not
            // overwritten by a later one.
            if (!getInt(line, "lineHeight", 1, kMaxPixels, font.lineHeight, why) ||
                !getInt(line, "base", -kMaxPixels, kMaxPixels, font.base, why) ||
                !getInt(line, "scaleW", 1, kMaxPixels, font.scaleW, why) ||
                !getInt(line, "scaleH", 1, kMaxPixels, font.scaleH, why) ||
                !getInt(line, "pages", 1, 256, pageCount, why))
                return bad(why);
            // Sizing both lists here lets page lines arrive in any order, and makes an id that
            // passes the range check a valid index.
            font.pages.assign(size_t(pageCount), std::string());
            pageSeen.assign(size_t(pageCount), false);
            haveCommon = true;
        } else if (line.tag == "page") {
            if (!haveCommon) return bad("page before common");
            int id = 0;
            // The common line has set pageCount to at least 1 by now, so the range is never empty.
            // With 2 pages, ids 0 and 1 pass.
            if (!getInt(line, "id", 0, pageCount - 1, id, why)) return bad(why);
            const std::string* file = line.find("file");
            if (!file || file->empty()) return bad("page lacks file");
            if (pageSeen[size_t(id)]) return bad("page " + std::to_string(id) + " given twice");
            font.pages[size_t(id)] = *file;
            pageSeen[size_t(id)] = true;
        } else if (line.tag == "chars") {
            if (!getInt(line, "count", 0, 1 << 20, charsDeclared, why)) return bad(why);
        } else if (line.tag == "char") {
            if (!haveCommon) return bad("char before common");
            BitmapFontGlyph g;
            int id = 0;
            // x may equal scaleW, so a glyph without area can sit on the page's edge. The page key
            // is the one value here that may be absent.
            if (!getInt(line, "id", 0, 0x10FFFF, id, why) || !getInt(line, "x", 0, font.scaleW, g.x, why) ||
                !getInt(line, "y", 0, font.scaleH, g.y, why) ||
                !getInt(line, "width", 0, font.scaleW, g.width, why) ||
                !getInt(line, "height", 0, font.scaleH, g.height, why) ||
                !getInt(line, "xoffset", -kMaxPixels, kMaxPixels, g.xoffset, why) ||
                !getInt(line, "yoffset", -kMaxPixels, kMaxPixels, g.yoffset, why) ||
                !getInt(line, "xadvance", -kMaxPixels, kMaxPixels, g.xadvance, why) ||
                !getInt(line, "page", 0, pageCount - 1, g.page, why, false))
                return bad(why);
            // The corner and size can each be in range while their sum is not. On a page 256 wide,
            // x=250 with width=6 just fits, and width=7 is refused.
            if (g.x + g.width > font.scaleW || g.y + g.height > font.scaleH)
                return bad("char " + std::to_string(id) + " lies outside the page");
            g.id = uint32_t(id);
            // A repeated id replaces the earlier glyph, yet both lines count, because the declared
            // total is compared with lines and not with distinct ids.
            font.glyphs[g.id] = g;
            ++charLines;
        } else if (line.tag == "kernings") {
            if (!getInt(line, "count", 0, 1 << 22, kerningsDeclared, why)) return bad(why);
        } else if (line.tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!getInt(line, "first", 0, 0x10FFFF, first, why) ||
                !getInt(line, "second", 0, 0x10FFFF, second, why) ||
                !getInt(line, "amount", -kMaxPixels, kMaxPixels, amount, why))
                return bad(why);
            // As with glyphs, a repeated pair keeps the last amount while the line count goes on
            // rising.
            font.kerning[{uint32_t(first), uint32_t(second)}] = amount;
            ++kerningLines;
        }
        // Other tags are extensions of newer writers; they carry nothing we draw.
    }

    if (!haveCommon) return fail("no common line (not a text .fnt file?)");
    for (int i = 0; i < pageCount; ++i)
        if (!pageSeen[size_t(i)]) return fail("page " + std::to_string(i) + " is missing");
    // A file cut short loses its last lines; the declared counts tell.
    if (charsDeclared >= 0 && charLines != charsDeclared)
        return fail(std::to_string(charLines) + " of " + std::to_string(charsDeclared) +
                    " chars (file cut short?)");
    if (kerningsDeclared >= 0 && kerningLines != kerningsDeclared)
        return fail(std::to_string(kerningLines) + " of " + std::to_string(kerningsDeclared) +
                    " kernings (file cut short?)");
    // This also refuses a file that declares count=0 and keeps to it, since the count check above
    // passes with 0 of 0.
    if (font.glyphs.empty()) return fail("no chars");
    return font;
}

namespace {
std::mutex g_fontMutex;
// Holds successfully parsed fonts by file name, guarded by g_fontMutex. The fonts are const, so
// holders can read them without the lock.
std::unordered_map<std::string, std::shared_ptr<const BitmapFontData>> g_fonts;
}  // namespace

// The lock is dropped while the file is read and parsed. Two threads may therefore parse the same
// font at once; the later one replaces the cache entry and both results remain usable. Failures
// are not cached, so the next call tries the file again.
std::shared_ptr<const BitmapFontData> loadBitmapFont(const std::string& fntFile) {
    {
        std::lock_guard<std::mutex> lock(g_fontMutex);
        auto it = g_fonts.find(fntFile);
        if (it != g_fonts.end()) return it->second;
    }
    FileUtils& files = FileUtils::shared();
    if (!files.isFileExist(fntFile)) {
        log("font %s: file not found", fntFile.c_str());
        return nullptr;
    }
    std::string error;
    auto parsed = parseBitmapFont(files.getStringFromFile(fntFile), &error);
    if (!parsed) {
        log("font %s: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    auto font = std::make_shared<const BitmapFontData>(std::move(*parsed));
    std::lock_guard<std::mutex> lock(g_fontMutex);
    g_fonts[fntFile] = font;
    return font;
}

// Drops just the cache's own references. Whoever still holds a font keeps it alive, and the next
// load reads the file anew.
void purgeBitmapFontCache() {
    std::lock_guard<std::mutex> lock(g_fontMutex);
    g_fonts.clear();
}

namespace {

// Measures a line with the same steps the placing loop in layoutBitmapText takes. The two must
// stay in agreement, or wrapping and alignment would no longer fit the drawn glyphs. Advances of
// 10 and 8 with a kerning of -2 give 16.
float advanceOf(const BitmapFontData& font, const std::u32string& line) {
    float pen = 0;
    uint32_t prev = 0;
    bool havePrev = false;
    for (char32_t cp : line) {
        const BitmapFontGlyph* g = font.glyph(uint32_t(cp));
        // A missing character leaves prev as it is, so kerning applies between the glyphs on
        // either side of it.
        if (!g) continue;
        if (havePrev) pen += float(font.kerningAmount(prev, g->id));
        pen += float(g->xadvance);
        prev = g->id;
        havePrev = true;
    }
    return pen;
}

}  // namespace

BitmapTextLayout layoutBitmapText(const BitmapFontData& font, const std::string& utf8, float width,
                                  TextHAlignment alignment) {
    BitmapTextLayout layout;
    if (!(width > 0)) width = 0;  // NaN and negatives mean "no width"
    const auto lines = media::wrapLines(media::decodeUtf8(utf8), width,
                                        [&](const std::u32string& s) { return advanceOf(font, s); });
    float widest = 0;
    for (const auto& line : lines) {
        layout.lineWidths.push_back(advanceOf(font, line));
        widest = std::max(widest, layout.lineWidths.back());
    }
    // A given width is the box that lines are aligned in, even if they are all shorter. Without
    // one, the widest line sets the box and has no slack itself.
    const float contentWidth = width > 0 ? width : widest;
    const float lineHeight = float(font.lineHeight);
    const float contentHeight = lineHeight * float(lines.size());
    // Only the width collapses for empty text. The height still follows the number of lines that
    // wrapLines returned.
    layout.size = Size(utf8.empty() ? 0.0f : contentWidth, contentHeight);
    if (utf8.empty() && width > 0) layout.size.width = width;

    for (size_t li = 0; li < lines.size(); ++li) {
        // In a box 100 wide, a line of 60 leaves 40: the pen starts at 0 for left, 20 for centre
        // and 40 for right.
        const float slack = contentWidth - layout.lineWidths[li];
        float pen = alignment == TextHAlignment::Left     ? 0.0f
                    : alignment == TextHAlignment::Center ? slack * 0.5f
                                                          : slack;
        const float lineTop = contentHeight - lineHeight * float(li);
        uint32_t prev = 0;
        bool havePrev = false;
        for (char32_t cp : lines[li]) {
            const BitmapFontGlyph* g = font.glyph(uint32_t(cp));
            if (!g) continue;  // characters the font lacks take no room
            if (havePrev) pen += float(font.kerningAmount(prev, g->id));
            // A glyph without area, such as a usual space, makes no quad but still moves the pen
            // below.
            if (g->width > 0 && g->height > 0) {
                PlacedGlyph placed;
                // The placed glyph points into the font, so the font must outlive the layout.
                placed.glyph = g;
                placed.line = int(li);
                // yoffset counts downwards from the top of the line, while the rectangle starts at
                // its lower edge. With lineTop 40, yoffset 5 and height 12, the top is 35 and the
                // quad starts at 23.
                const float top = lineTop - float(g->yoffset);
                placed.quad =
                    Rect(pen + float(g->xoffset), top - float(g->height), float(g->width), float(g->height));
                layout.glyphs.push_back(placed);
            }
            pen += float(g->xadvance);
            prev = g->id;
            havePrev = true;
        }
    }
    return layout;
}

}  // namespace pond
