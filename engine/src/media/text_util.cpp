/*
 * Turns UTF-8 text into code points and back, breaks it into lines, and builds and draws textured
 * quads. Wrapping works on decoded text, so a cut falls between code points and not inside a byte
 * sequence. Quads are appended four vertices at a time by pushQuad(), and drawQuads() relies on
 * that exact corner order when it pairs them with a shared index list.
 */
#include "media/text_util.h"

namespace pond::media {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or a lead byte of 0xF8 and above costs one replacement
            // character and one byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The text ends inside the sequence.
            if (i + size_t(k) >= n) {
                ok = false;
                break;
            }
            const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
            // 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes. C0 80 decodes to 0 with one such
        // byte, which is below 0x80 and so refused.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Step over the lead byte alone, so that a good character right after a broken
            // sequence is still read. A lone E2 82 at the end therefore gives two replacement
            // characters.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // The size of the value picks the number of bytes: 0xE9 needs two and becomes C3 A9.
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

// Breaks one paragraph (no '\n') into lines no wider than width.
void wrapParagraph(const std::u32string& para, float width,
                   const std::function<float(const std::u32string&)>& measure,
                   std::vector<std::u32string>& lines) {
    std::u32string rest = para;
    while (!rest.empty() && measure(rest) > width) {
        // The longest prefix that fits, found by growing it one character at a time.
        size_t fit = 0;
        size_t lastSpace = std::u32string::npos;
        for (size_t k = 1; k <= rest.size(); ++k) {
            if (measure(rest.substr(0, k)) > width) break;
            fit = k;
            if (rest[k - 1] == U' ') lastSpace = k - 1;
        }
        // A space just past the fitting prefix is a break too, since it will be dropped. With room
        // for two characters, "ab cd" gives "ab" and "cd" here.
        if (fit < rest.size() && rest[fit] == U' ') lastSpace = fit;
        size_t cut, skip;
        // A space at index 0 is no use as a break, because the line before it would be empty.
        if (lastSpace != std::u32string::npos && lastSpace > 0) {
            cut = lastSpace;
            skip = lastSpace + 1;
        } else {
            cut = fit > 0 ? fit : 1;  // a character wider than the line still takes one line
            skip = cut;
        }
        std::u32string line = rest.substr(0, cut);
        while (!line.empty() && line.back() == U' ') line.pop_back();
        lines.push_back(line);
        // skip is at least 1 in both branches, so rest shrinks on each pass and the loop ends.
        rest.erase(0, skip);
        while (!rest.empty() && rest.front() == U' ') rest.erase(0, 1);
    }
    // An empty paragraph still takes up a line, but spaces left over after the last break do not
    // add one.
    if (!rest.empty() || lines.empty() || para.empty()) lines.push_back(rest);
}

}  // namespace

std::vector<std::u32string> wrapLines(const std::u32string& text, float width,
                                      const std::function<float(const std::u32string&)>& measure) {
    std::vector<std::u32string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find(U'\n', start);
        std::u32string para =
            text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        // Text with "\r\n" line ends would otherwise carry the '\r' into the measured line.
        if (!para.empty() && para.back() == U'\r') para.pop_back();
        if (width > 0) {
            const size_t before = lines.size();
            wrapParagraph(para, width, measure, lines);
            if (lines.size() == before) lines.push_back(std::u32string());
        } else {
            lines.push_back(para);
        }
        // This test comes after the push, so empty text gives one empty line and "a\n" gives "a"
        // and an empty line.
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void pushQuad(std::vector<Vertex>& out, const AffineTransform& m, const Rect& r, float u0, float v0, float u1,
              float v1, Color4B color) {
    // The corners are mapped one by one, so a rotated or skewed transform works as well. Position
    // is y up and v runs down, hence the bottom corners get v1.
    const Vec2 bl = m.apply(Vec2(r.minX(), r.minY()));
    const Vec2 br = m.apply(Vec2(r.maxX(), r.minY()));
    const Vec2 tl = m.apply(Vec2(r.minX(), r.maxY()));
    const Vec2 tr = m.apply(Vec2(r.maxX(), r.maxY()));
    out.push_back(Vertex{bl.x, bl.y, u0, v1, color});
    out.push_back(Vertex{br.x, br.y, u1, v1, color});
    out.push_back(Vertex{tl.x, tl.y, u0, v0, color});
    out.push_back(Vertex{tr.x, tr.y, u1, v0, color});
}

namespace {
// Index pattern for quads (bl, br, tl, tr): triangles (0, 1, 2) and (2, 1, 3).
const int* quadIndices(size_t quads) {
    // The list is kept between calls and only grows. The second quad adds 4, 5, 6, 6, 5, 7. A
    // later call that grows it may move the data, so use the pointer at once.
    static std::vector<int> indices;
    while (indices.size() < quads * 6) {
        const int b = int(indices.size() / 6) * 4;
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(b + k);
    }
    return indices.data();
}
}  // namespace

void drawQuads(Renderer& renderer, Texture* texture, const std::vector<Vertex>& vertices, size_t first,
               size_t count) {
    // The range is counted in quads. Indices start at 0 for the first quad drawn, which is why the
    // vertex pointer is moved forward by first * 4 below.
    if (count == 0 || (first + count) * 4 > vertices.size()) return;
    renderer.drawTriangles(texture, vertices.data() + first * 4, int(count * 4), quadIndices(count),
                           int(count * 6));
}

}  // namespace pond::media
