// Checks the shipped pictures and fonts on their own, without the tools that made them:
// every image of the image table exists, is the file type its name says and decodes;
// the sizes the screens' layouts rely on hold; the digit sheets are whole cells holding
// 0-9; every bitmap font parses strictly and covers what the game prints.
//
// The expected image paths live in tests/content/image_paths.txt ("id path" lines), so the
// game's resource table can be checked against the same list.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "pond/label.h"
#include "support/files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kAssets = BUBBLE_ASSETS_DIR;
// Also fixes the ids: they run from 0 to 289 in file order, so adding a picture means raising this
// with the list.
constexpr int kImageCount = 290;

using test_support::readFile;

struct Entry {
    int id;
    std::string path;
};

// Reads "id path" lines, skipping blank ones and # comments. A missing file gives an empty table,
// which the count in TableListsEveryIdOnce then refuses.
std::vector<Entry> readImageTable() {
    std::vector<Entry> out;
    std::ifstream in(std::string(BUBBLE_SOURCE_DIR) + "/tests/content/image_paths.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        // A line that does not parse is kept, so it shows up as a wrong id or path in the table
        // test. A path ends at the first blank and cannot hold a space.
        Entry e{-1, ""};
        ls >> e.id >> e.path;
        out.push_back(e);
    }
    return out;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Decodes a picture into 32-bit RGBA so tests can look at its pixels.
SurfacePtr loadRgba(const std::string& path) {
    // Two surfaces are held for a moment: the decoded one, freed on return, and the converted copy
    // the caller owns. RGBA32 puts the bytes in the order R, G, B, A on any machine, so alpha is
    // at offset 3 wherever pixels are read below.
    SurfacePtr raw(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
    return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

struct Size {
    int w = 0, h = 0;
};

// Loads every image of the table once for the whole suite.
class AssetImages : public ::testing::Test {
protected:
    // Keeps the sizes and frees each surface at once, so the pictures are not all in memory
    // together. A picture that fails to decode gets no entry here and is reported by
    // EveryImageExistsIsItsTypeAndDecodes.
    static void SetUpTestSuite() {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        table_ = readImageTable();
        for (const Entry& e : table_) {
            SurfacePtr s = loadRgba(kAssets + "/" + e.path);
            if (s) sizes_[e.path] = Size{s->w, s->h};
        }
    }
    static void TearDownTestSuite() { IMG_Quit(); }

    // Knows just the pictures of the table, by path relative to the assets folder. An unknown or
    // undecoded one comes back as 0 x 0, which fails a test for an exact size.
    static Size sizeOf(const std::string& path) {
        auto it = sizes_.find(path);
        return it == sizes_.end() ? Size{} : it->second;
    }

    static std::vector<Entry> table_;
    static std::map<std::string, Size> sizes_;
};

std::vector<Entry> AssetImages::table_;
std::map<std::string, Size> AssetImages::sizes_;

TEST_F(AssetImages, TableListsEveryIdOnce) {
    // Must be fatal: the loop below indexes up to 289 and would run past the end of a shorter
    // table.
    ASSERT_EQ(table_.size(), static_cast<size_t>(kImageCount));
    std::set<std::string> paths;
    for (int i = 0; i < kImageCount; ++i) {
        EXPECT_EQ(table_[i].id, i);
        EXPECT_EQ(table_[i].path.rfind("image_iphone/", 0), 0u) << table_[i].path;
        EXPECT_TRUE(paths.insert(table_[i].path).second) << "listed twice: " << table_[i].path;
    }
}

TEST_F(AssetImages, EveryImageExistsIsItsTypeAndDecodes) {
    for (const Entry& e : table_) {
        SCOPED_TRACE(e.path);
        const std::string full = kAssets + "/" + e.path;
        ASSERT_TRUE(fs::is_regular_file(full));
        const std::string head = readFile(full).substr(0, 8);
        // A name not ending in .jpg must be a PNG. The size test comes first because size() - 4
        // would wrap on a shorter name.
        if (e.path.size() > 4 && e.path.compare(e.path.size() - 4, 4, ".jpg") == 0) {
            EXPECT_EQ(head.substr(0, 3), std::string("\xFF\xD8\xFF", 3)) << "not a JPEG";
        } else {
            EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8)) << "not a PNG";
        }
        Size s = sizeOf(e.path);
        EXPECT_GT(s.w, 0) << "does not decode: " << IMG_GetError();
        EXPECT_GT(s.h, 0);
    }
}

// The pictures with words, drawn again in Chinese under image_iphone_cn/ with the same
// names: each decodes, has its English picture's size (the screens place them the same
// way) and is not a copy of it.
TEST_F(AssetImages, ChinesePicturesStandInForTheirEnglishOnes) {
    std::ifstream in(std::string(BUBBLE_SOURCE_DIR) + "/tests/content/image_paths_cn.txt");
    // Without this a missing list would run the loop zero times; the count at the end catches a
    // list with no paths in it.
    ASSERT_TRUE(in) << "no tests/content/image_paths_cn.txt";
    std::string line;
    int count = 0;
    const std::string prefix = "image_iphone_cn/";
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        SCOPED_TRACE(line);
        ++count;
        ASSERT_EQ(line.rfind(prefix, 0), 0u);
        // Same path under the other folder: image_iphone_cn/cover/a.png is set against
        // image_iphone/cover/a.png. That one has to be in the image table, because sizeOf knows no
        // others.
        const std::string english = "image_iphone/" + line.substr(prefix.size());
        ASSERT_GT(sizeOf(english).w, 0) << "no English picture " << english;
        SurfacePtr cn = loadRgba(kAssets + "/" + line);
        ASSERT_TRUE(cn) << "does not decode: " << IMG_GetError();
        EXPECT_EQ(cn->w, sizeOf(english).w);
        EXPECT_EQ(cn->h, sizeOf(english).h);
        EXPECT_NE(readFile(kAssets + "/" + line), readFile(kAssets + "/" + english)) << "the same as English";
    }
    EXPECT_GT(count, 0);
}

TEST_F(AssetImages, BubblesAreTheGridsDiameter) {
    std::vector<std::string> bubbles = {"magicballtton/rain_bow_paopao.png", "magicballtton/bmob_paopao.png",
                                        "magicballtton/black_hole_paopao.png"};
    for (const char* kind : {"green", "yellow", "blue", "red", "purple", "deepblue", "deepyellow", "water",
                             "iceblue", "coinwater", "colorwater", "stone", "heart"}) {
        bubbles.push_back(std::string("paopao/") + kind + ".png");
    }
    for (const std::string& b : bubbles) {
        Size s = sizeOf("image_iphone/" + b);
        EXPECT_EQ(s.w, 46) << b;
        EXPECT_EQ(s.h, 46) << b;
    }
}

TEST_F(AssetImages, FullScreenPicturesAre480x800) {
    for (const char* p : {"cover/img_start_bg.jpg", "cover/img_start_bg1.jpg", "cover/bb_powerball_bg01.png",
                          "loading/loading.jpg", "gameover/gamewin/through.jpg"}) {
        Size s = sizeOf(std::string("image_iphone/") + p);
        EXPECT_EQ(s.w, 480) << p;
        EXPECT_EQ(s.h, 800) << p;
    }
    // The menu veil must let the background show through.
    SurfacePtr veil = loadRgba(kAssets + "/image_iphone/cover/bb_powerball_bg01.png");
    ASSERT_TRUE(veil);
    const Uint8* px = static_cast<const Uint8*>(veil->pixels);
    // Alpha of the middle pixel. Rows are pitch bytes apart, which may be more than width * 4; at
    // 480 x 800 this is row 400, byte 240 * 4 + 3 = 963 of the row.
    const Uint8 centre = px[(veil->h / 2) * veil->pitch + (veil->w / 2) * 4 + 3];
    EXPECT_GT(centre, 0);
    EXPECT_LT(centre, 255);
}

// The bear is one sprite whose picture is swapped by its animations, and the lose line is
// worked out from its height, which must stay under 140.
TEST_F(AssetImages, BearPicturesShareOneSizeUnder140High) {
    std::vector<std::string> bear;
    for (const Entry& e : table_) {
        if (e.path.find("/beer/") != std::string::npos || e.path.find("/role/") != std::string::npos) {
            bear.push_back(e.path);
        }
    }
    // The exact count guards bear[0] against an empty list and notices a picture that moved to
    // another folder; a new bear picture has to change it.
    ASSERT_EQ(bear.size(), 17u);
    const Size first = sizeOf(bear[0]);
    EXPECT_LT(first.h, 140);
    for (const std::string& p : bear) {
        EXPECT_EQ(sizeOf(p).w, first.w) << p;
        EXPECT_EQ(sizeOf(p).h, first.h) << p;
    }
}

// Frames built with a "%d" counter play on one sprite: they must all be the same size.
TEST_F(AssetImages, AnimationFramesShareTheirSize) {
    // The first group must end in a non-digit, so the second takes the whole number: run12.png
    // splits into run and 12, not run1 and 2. The folder is part of the first group, which keeps
    // equal names in different folders apart.
    const std::regex numbered(R"((.*[^0-9])([0-9]+)\.png)");
    std::map<std::string, std::vector<std::string>> sequences;
    for (const Entry& e : table_) {
        std::smatch m;
        if (std::regex_match(e.path, m, numbered)) sequences[m[1].str()].push_back(e.path);
    }
    int checked = 0;
    for (const auto& [prefix, frames] : sequences) {
        if (frames.size() < 3) continue;
        ++checked;
        const Size first = sizeOf(frames[0]);
        for (const std::string& f : frames) {
            EXPECT_EQ(sizeOf(f).w, first.w) << f;
            EXPECT_EQ(sizeOf(f).h, first.h) << f;
        }
    }
    // Keeps the test from passing with little checked, for example after a rename that breaks the
    // numbering. More sequences than 14 are fine.
    EXPECT_GE(checked, 14);
}

// The popups lay out pairs of buttons at x = -90 and -90 + width + 20: they must be 160
// wide to stand centred; the map's five hearts step by the heart's width - 5.
TEST_F(AssetImages, LayoutSizesTheScreensRelyOn) {
    // With 160 the second button stands at -90 + 160 + 20 = 90, the mirror of the first.
    for (const char* p : {"gameover/gameover/menu_up.png", "gameover/gameover/menu_down.png",
                          "gameover/gamewin/next_up.png", "gameover/gamewin/next_down.png",
                          "gameover/gameover/retry_up.png", "gameover/gameover/retry_down.png"}) {
        EXPECT_EQ(sizeOf(std::string("image_iphone/") + p).w, 160) << p;
    }
    // Positions are centres, so half a width is added for the right edge of the fifth heart. The
    // limit is 41: a heart 40 wide ends at -120 + 140 + 20 = 40 and passes, one of 41 ends at 44
    // and fails.
    const Size heart = sizeOf("image_iphone/cover/Life.png");
    // five hearts from x = -120 must end before the lives text at +70 - 33
    EXPECT_LE(-120 + 4 * (heart.w - 5) + heart.w / 2, 70 - 33 + 4);
    const Size empty = sizeOf("image_iphone/cover/life_empty.png");
    EXPECT_EQ(empty.w, heart.w);
    EXPECT_EQ(empty.h, heart.h);
    // the prop cards stand 125 apart and must not touch
    EXPECT_LT(sizeOf("image_iphone/selectprop/selectProp_bg1.png").w, 125);
    EXPECT_LT(sizeOf("image_iphone/selectprop/selectPropNo_bg1.png").w, 125);
    // everything fits the 480 x 800 design area
    for (const Entry& e : table_) {
        EXPECT_LE(sizeOf(e.path).w, 480) << e.path;
        EXPECT_LE(sizeOf(e.path).h, 800) << e.path;
    }
}

// A cell holds a glyph when some pixel of it is not transparent.
bool cellHasInk(const SDL_Surface* s, int x0, int y0, int w, int h) {
    // Expects a surface from loadRgba, four bytes a pixel with alpha last, and a rectangle inside
    // it; nothing here checks the bounds. Alpha of 32 or less counts as empty, so a faint haze is
    // not taken for a glyph. An empty rectangle gives false.
    const Uint8* px = static_cast<const Uint8*>(s->pixels);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (px[y * s->pitch + x * 4 + 3] > 32) return true;
    return false;
}

TEST_F(AssetImages, AtlasSheetsAreWholeCellsHoldingTheDigits) {
    struct Sheet {
        const char* path;
        int cw, ch;
    };
    for (const Sheet& sh :
         {Sheet{"cover/gold_num.png", 17, 21}, Sheet{"cover/play_level_num.png", 28, 31},
          Sheet{"selectprop/selectPropLevel_num.png", 39, 42}, Sheet{"play/props_num.png", 20, 22}}) {
        SCOPED_TRACE(sh.path);
        SurfacePtr s = loadRgba(kAssets + "/image_iphone/" + sh.path);
        ASSERT_TRUE(s);
        // A remainder means cut cells: with cells 17 wide, 187 is eleven of them, while 180 is ten
        // and 10 pixels over.
        EXPECT_EQ(s->w % sh.cw, 0);
        EXPECT_EQ(s->h % sh.ch, 0);
        // Fatal because the digits below are read by position: digit 9 of gold_num.png takes
        // columns 153 to 169, which a sheet of nine cells does not have.
        ASSERT_GE(s->w / sh.cw, 10) << "needs the ten digits in one row starting at '0'";
        for (int d = 0; d < 10; ++d)
            EXPECT_TRUE(cellHasInk(s.get(), d * sh.cw, 0, sh.cw, sh.ch)) << "digit " << d;
    }
}

// --- bitmap fonts -------------------------------------------------------------------------

// A small strict reader of AngelCode text .fnt files, independent of the engine's: it
// insists on the line order and on every count, and the engine's reader must agree with it.
struct FntChar {
    int id, x, y, width, height, xoffset, yoffset, xadvance, page;
};

// parseFnt fills this without clearing it first, so each parse needs a fresh one. The maps hold
// one entry an id, while kernings keeps repeated pairs, so its size is the number of kerning
// lines. kerningCount stays 0 when the file has no kernings line.
struct FntFile {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::map<int, std::string> pageFiles;
    std::map<int, FntChar> chars;
    int kerningCount = 0;
    std::vector<std::pair<std::pair<int, int>, int>> kernings;
};

// Takes the whole string as a decimal int or nothing: "1O" with a letter O stops at the O and is
// refused. The range test matters where long is wider than int and the cast would change the
// value.
bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Splits "tag key=value key="quoted value"" into the tag and its pairs.
bool splitLine(const std::string& line, std::string& tag, std::map<std::string, std::string>& kv,
               std::string& error) {
    size_t i = 0, n = line.size();
    while (i < n && line[i] == ' ') ++i;
    size_t start = i;
    while (i < n && line[i] != ' ') ++i;
    tag = line.substr(start, i - start);
    while (i < n) {
        while (i < n && line[i] == ' ') ++i;
        if (i >= n) break;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) return error = "no '=' in: " + line, false;
        std::string key = line.substr(i, eq - i);
        // A word without = joins the next key: in "char foo id=1" the text up to the = is "foo
        // id", and its space gives it away.
        if (key.empty() || key.find(' ') != std::string::npos) return error = "bad key in: " + line, false;
        i = eq + 1;
        std::string value;
        if (i < n && line[i] == '"') {
            // A quoted value may hold spaces and = signs; it ends at the next quote, with no
            // escapes.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return error = "unclosed quote in: " + line, false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t vs = i;
            while (i < n && line[i] != ' ') ++i;
            value = line.substr(vs, i - vs);
        }
        if (!kv.emplace(key, value).second) return error = "key twice: " + key, false;
    }
    return true;
}

// Walks the lines through stage, which names the part expected next: info moves it from 0 to 1,
// common to 2, chars to 3, kernings to 4, while page, char and kerning lines leave it as it is. A
// line at the wrong stage fails at once. The char and kerning counts can be compared just after
// the last line. On false, f is left half filled.
bool parseFnt(const std::string& text, FntFile& f, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int stage = 0;  // 0 info, 1 common, 2 pages, 3 chars, 4 kernings
    int charsDeclared = -1;
    // Looks up one key as an int and writes the message with the current line, which it reads by
    // reference. Keys nobody asks for, such as chnl, are passed over.
    auto need = [&](std::map<std::string, std::string>& kv, const char* key, int& out) {
        auto it = kv.find(key);
        if (it == kv.end() || !toInt(it->second, out)) {
            error = std::string("missing or bad '") + key + "' in: " + line;
            return false;
        }
        return true;
    };
    while (std::getline(in, line)) {
        // For files with CRLF ends: a \r left on would stick to the last value and make toInt
        // refuse it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        std::string tag;
        std::map<std::string, std::string> kv;
        if (!splitLine(line, tag, kv, error)) return false;
        if (tag == "info") {
            if (stage != 0) return error = "info not first", false;
            if (!kv.count("face")) return error = "info without face", false;
            int size = 0;
            if (!need(kv, "size", size)) return false;
            stage = 1;
        } else if (tag == "common") {
            if (stage != 1) return error = "common not after info", false;
            if (!need(kv, "lineHeight", f.lineHeight) || !need(kv, "base", f.base) ||
                !need(kv, "scaleW", f.scaleW) || !need(kv, "scaleH", f.scaleH) || !need(kv, "pages", f.pages))
                return false;
            if (f.lineHeight <= 0 || f.base <= 0 || f.base > f.lineHeight || f.scaleW <= 0 || f.scaleH <= 0 ||
                f.pages < 1)
                return error = "implausible common line", false;
            stage = 2;
        } else if (tag == "page") {
            if (stage != 2) return error = "page out of place", false;
            int id = 0;
            if (!need(kv, "id", id)) return false;
            auto file = kv.find("file");
            if (file == kv.end() || file->second.empty()) return error = "page without file", false;
            // Ids must lie in 0 to pages - 1 without repeats, so once as many files as pages are
            // in, which the chars line checks, none is missing.
            if (id < 0 || id >= f.pages || !f.pageFiles.emplace(id, file->second).second)
                return error = "bad page id", false;
        } else if (tag == "chars") {
            if (stage != 2 || static_cast<int>(f.pageFiles.size()) != f.pages)
                return error = "chars before all pages", false;
            if (!need(kv, "count", charsDeclared)) return false;
            stage = 3;
        } else if (tag == "char") {
            if (stage != 3) return error = "char before chars", false;
            FntChar c{};
            if (!need(kv, "id", c.id) || !need(kv, "x", c.x) || !need(kv, "y", c.y) ||
                !need(kv, "width", c.width) || !need(kv, "height", c.height) ||
                !need(kv, "xoffset", c.xoffset) || !need(kv, "yoffset", c.yoffset) ||
                !need(kv, "xadvance", c.xadvance) || !need(kv, "page", c.page))
                return false;
            // A rectangle may touch the edge: on a page 64 wide, x=54 with width=10 ends at 64 and
            // passes, x=60 ends at 70 and fails. Zero width is allowed, as for a space.
            if (c.width < 0 || c.height < 0 || c.x < 0 || c.y < 0 || c.x + c.width > f.scaleW ||
                c.y + c.height > f.scaleH || !f.pageFiles.count(c.page))
                return error = "char " + std::to_string(c.id) + " outside its page", false;
            if (c.xadvance <= 0) return error = "char " + std::to_string(c.id) + " does not advance", false;
            if (!f.chars.emplace(c.id, c).second)
                return error = "char " + std::to_string(c.id) + " twice", false;
        } else if (tag == "kernings") {
            if (stage != 3) return error = "kernings before chars", false;
            if (!need(kv, "count", f.kerningCount)) return false;
            stage = 4;
        } else if (tag == "kerning") {
            if (stage != 4) return error = "kerning before kernings", false;
            int a = 0, b = 0, amount = 0;
            if (!need(kv, "first", a) || !need(kv, "second", b) || !need(kv, "amount", amount)) return false;
            f.kernings.push_back({{a, b}, amount});
        } else {
            return error = "unknown line: " + tag, false;
        }
    }
    // 3 is enough, since the kernings part may be left out; kerningCount is then 0 and equals the
    // empty list below.
    if (stage < 3) return error = "no chars", false;
    if (charsDeclared != static_cast<int>(f.chars.size()))
        return error = "chars count " + std::to_string(charsDeclared) + " but " +
                       std::to_string(f.chars.size()) + " char lines",
               false;
    if (f.kerningCount != static_cast<int>(f.kernings.size())) return error = "kernings count differs", false;
    return true;
}

const char* const kFonts[] = {"clear_num",      "play_prompt", "play_level",  "time_num",     "Level_num",
                              "selectGold_num", "win_src",     "gameWin_src", "buyLife_time", "free_coins"};

TEST(BitmapFonts, EveryFontParsesAndCoversWhatTheGamePrints) {
    IMG_Init(IMG_INIT_PNG);
    for (const char* name : kFonts) {
        SCOPED_TRACE(name);
        const std::string path = kAssets + "/font/" + name + ".fnt";
        ASSERT_TRUE(fs::is_regular_file(path));
        FntFile f;
        std::string error;
        ASSERT_TRUE(parseFnt(readFile(path), f, error)) << error;
        for (char c = ' '; c <= '~'; ++c) EXPECT_TRUE(f.chars.count(c)) << "missing '" << c << "'";
        for (const char* c = "0123456789:/+ MAX"; *c; ++c) {
            // Fatal because chars[*c] below would add an empty glyph for a missing id instead of
            // failing.
            ASSERT_TRUE(f.chars.count(*c));
            if (*c != ' ') {
                EXPECT_GT(f.chars[*c].width, 0) << "'" << *c << "' has no picture";
            }
        }
        for (const auto& [id, file] : f.pageFiles) {
            SurfacePtr page = loadRgba(kAssets + "/font/" + file);
            ASSERT_TRUE(page) << file;
            // parseFnt checked the rectangles against scaleW and scaleH, so those checks say
            // something about the real picture just when the sizes agree.
            EXPECT_EQ(page->w, f.scaleW);
            EXPECT_EQ(page->h, f.scaleH);
            // the digits' rectangles hold ink
            for (char d = '0'; d <= '9'; ++d) {
                const FntChar& c = f.chars[d];
                EXPECT_TRUE(cellHasInk(page.get(), c.x, c.y, c.width, c.height)) << d;
            }
        }
    }
    IMG_Quit();
}

TEST(BitmapFonts, StrictReaderRefusesBrokenFiles) {
    const std::string head =
        "info face=\"F\" size=20\ncommon lineHeight=24 base=20 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"f.png\"\n";
    const std::string good = head +
                             "chars count=1\nchar id=48 x=0 y=0 width=10 height=12 xoffset=0 "
                             "yoffset=2 xadvance=11 page=0 chnl=15\n";
    FntFile f;
    std::string error;
    // The good text passes first, so the bad ones built from the same head are refused for their
    // own change and not for a broken head.
    ASSERT_TRUE(parseFnt(good, f, error)) << error;
    // Some traced: in "no common line" the page line comes at stage 1; "outside page" ends at 60 +
    // 10 = 70 on a page 64 wide; "not a number" has the letter O in 1O; "kerning count" declares 2
    // and gives 1.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"no common line", "info face=\"F\" size=20\npage id=0 file=\"f.png\"\nchars count=0\n"},
        {"count differs", head + "chars count=2\nchar id=48 x=0 y=0 width=10 height=12 xoffset=0 yoffset=2 "
                                 "xadvance=11 page=0\n"},
        {"outside page", head + "chars count=1\nchar id=48 x=60 y=0 width=10 height=12 xoffset=0 yoffset=2 "
                                "xadvance=11 page=0\n"},
        {"not a number", head + "chars count=1\nchar id=48 x=0 y=0 width=1O height=12 xoffset=0 yoffset=2 "
                                "xadvance=11 page=0\n"},
        {"unknown line", head + "chars count=0\nglyph id=1\n"},
        {"unclosed quote", "info face=\"F size=20\n"},
        {"kerning count", good + "kernings count=2\nkerning first=48 second=48 amount=-1\n"},
    };
    for (const auto& [why, text] : bad) {
        // A new FntFile for each case, or glyphs and pages left by the one before could cause the
        // refusal.
        FntFile g;
        EXPECT_FALSE(parseFnt(text, g, error)) << why;
    }
}

// The engine's own reader must see the same fonts as the strict one above.
TEST(BitmapFonts, EngineReaderAgreesWithTheStrictOne) {
    for (const char* name : kFonts) {
        SCOPED_TRACE(name);
        const std::string text = readFile(kAssets + "/font/" + name + ".fnt");
        FntFile strict;
        std::string error;
        ASSERT_TRUE(parseFnt(text, strict, error)) << error;
        std::optional<pond::BitmapFontData> font = pond::parseBitmapFont(text, &error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->lineHeight, strict.lineHeight);
        EXPECT_EQ(font->base, strict.base);
        EXPECT_EQ(font->scaleW, strict.scaleW);
        EXPECT_EQ(font->scaleH, strict.scaleH);
        // The strict reader refuses repeated ids, so its map holds one entry for each char line; a
        // smaller number here means the engine lost some.
        EXPECT_EQ(font->glyphs.size(), strict.chars.size());
        EXPECT_EQ(font->kerning.size(), strict.kernings.size());
        for (const char* c = "0123456789:/+ MAX"; *c; ++c) {
            const pond::BitmapFontGlyph* g = font->glyph(static_cast<uint32_t>(*c));
            ASSERT_NE(g, nullptr) << *c;
            EXPECT_EQ(g->xadvance, strict.chars[*c].xadvance);
        }
    }
}

TEST(TrueTypeFont, ShippedWithItsLicence) {
    const std::string ttf = readFile(kAssets + "/font/vag_rounded_pro.ttf");
    ASSERT_GE(ttf.size(), 4u);
    // The length is given because the text starts with a NUL byte; without it the string would be
    // built empty and the comparison would fail.
    EXPECT_EQ(ttf.substr(0, 4), std::string("\x00\x01\x00\x00", 4)) << "not a TrueType font";
    const std::string licence = readFile(kAssets + "/font/vag_rounded_pro_LICENSE.txt");
    EXPECT_NE(licence.find("SIL OPEN FONT LICENSE"), std::string::npos);
}

}  // namespace
