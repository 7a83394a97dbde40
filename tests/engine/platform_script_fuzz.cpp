// Robustness of the text the host and the engine take from outside: the script parser,
// the command line and the plist reader. Edge cases first, then seeded random and
// mutated input (deterministic, a fraction of a second): every input gives a result or
// a short, readable error, and what is accepted is in range.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "pond/log.h"
#include "pond/plist.h"

#include "desktop/options.h"
#include "desktop/script.h"

namespace {

// The day's worth of frames at 60 a second: 60 * 60 * 60 * 24 = 5184000, with 60L making the
// product a long. The edge cases hold the other side of the limit, where "frames 5184001" is
// refused. Seconds share it because they are stored as frames, so "seconds 0.5" gives 30.
constexpr long kMaxFrames = 60L * 60 * 60 * 24;

// An error is one line a person can read: short, without raw control bytes.
::testing::AssertionResult readableError(const std::string& error) {
    if (error.empty()) return ::testing::AssertionFailure() << "no message";
    // The limit also catches a message that quotes its whole input, which for the longest edge
    // cases would be a megabyte.
    if (error.size() > 200) return ::testing::AssertionFailure() << "too long: " << error.size() << " bytes";
    // The cast matters where char is signed: a byte of 0x80 or more would be negative, compare
    // below 0x20 and make UTF-8 text fail. A newline is below 0x20 too, which keeps the message to
    // one line.
    for (char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return ::testing::AssertionFailure() << "control byte in: " << error;
    return ::testing::AssertionSuccess();
}

// What an accepted command may hold.
::testing::AssertionResult sane(const host::Command& c) {
    using K = host::Command::Kind;
    if ((c.kind == K::Frames || c.kind == K::Seconds) && (c.frames < 0 || c.frames > kMaxFrames))
        return ::testing::AssertionFailure() << "frames " << c.frames;
    // Checked for every kind, so a command that takes no coordinates must still hold finite ones.
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return ::testing::AssertionFailure() << "coordinates";
    if (c.id < 0) return ::testing::AssertionFailure() << "id " << c.id;
    // Written as a negated condition so that NaN fails as well, since NaN >= 0 is false.
    if (c.kind == K::Clock && !(c.seconds >= 0 && std::isfinite(c.seconds)))
        return ::testing::AssertionFailure() << "clock " << c.seconds;
    // A NUL inside a path would end the name early once it is passed on as a C string, and another
    // file would be written.
    if ((c.kind == K::Dump || c.kind == K::Screenshot) &&
        (c.path.empty() || c.path.find('\0') != std::string::npos))
        return ::testing::AssertionFailure() << "path";
    return ::testing::AssertionSuccess();
}

struct LineCase {
    std::string line;
    bool ok;
    std::string expect;  // ok: the path or frames as text; error: a part of the message
};

TEST(ScriptParser, EdgeCasesOfLinesAndNumbers) {
    // 1 << 20 is 1048576 digits. The cases that use it expect an opening quote and the first
    // digits only, so the parser is free to choose where it shortens the word.
    const std::string longWord(1 << 20, '7');
    // Lines with a NUL inside give their length, as the plain string constructor would stop at the
    // NUL: "frames 1", the NUL and "junk" make 8 + 1 + 4 = 13.
    const LineCase cases[] = {
        {"frames 3\r", true, "3"},      // CRLF line end
        {"  frames\t3   ", true, "3"},  // blanks around and between
        {"seconds 1e2", true, "6000"},
        {"seconds 0.5", true, "30"},
        {"seconds -0", true, "0"},
        {"tap -0 1e2", true, ""},
        {"dump  my dump.json  \r", true, "my dump.json"},  // spaces inside kept, trailing cut
        {"# frames x", true, ""},                          // comment
        {"", true, ""},
        {" \t \r", true, ""},
        {"frames 1e9", false, "bad number '1e9'"},
        {"frames 99999999999999999999", false, "bad number"},
        {"frames 5184001", false, "bad number"},
        {"frames +3", false, "bad number"},
        {std::string("frames 1\0junk", 13), false, "bad number '1\\x00junk'"},  // NUL cut nothing short
        {"seconds nan", false, "bad number 'nan'"},
        {"seconds inf", false, "bad number 'inf'"},
        {"seconds 1e400", false, "bad number"},
        {"tap 1e39 5", false, "bad number '1e39'"},  // beyond a float
        {"tap 0x10 5", false, "bad number '0x10'"},
        {"tap 1. .5e", false, "bad number '.5e'"},
        {"clock +1e9999", false, "bad number"},
        {"clock -5", false, "bad number"},
        {"touch down 1 2 1000001", false, "touch ID"},
        {std::string("dump a\0b", 8), false, "bad file name"},
        {"frames " + longWord, false, "bad number '7777"},  // a runaway line: a short message
        {longWord, false, "unknown command '7777"},
        {"\x01\x02garbage\x7f", false, "unknown command '\\x01\\x02garbage\\x7F'"},
        {"frames 1 # comment", false, "'frames' wants"},  // comments are whole lines only
    };
    for (const LineCase& c : cases) {
        // Cut to 60 characters so that a failure on a megabyte line does not flood the output.
        SCOPED_TRACE(c.line.substr(0, 60));
        // A new command for each case, so no value can carry over from the line before.
        host::Command cmd;
        bool empty = false;
        std::string error;
        const bool ok = host::parseCommand(c.line, 7, cmd, empty, error);
        ASSERT_EQ(ok, c.ok) << error;
        if (!ok) {
            EXPECT_TRUE(readableError(error));
            EXPECT_NE(error.find(c.expect), std::string::npos) << error;
            continue;
        }
        // This also runs for blank lines and comments, so a command the parser leaves untouched
        // has to pass sane() too.
        EXPECT_TRUE(sane(cmd));
        // An accepted case with nothing to expect, such as a comment or a tap, ends here.
        if (c.expect.empty()) continue;
        if (cmd.kind == host::Command::Kind::Dump)
            EXPECT_EQ(cmd.path, c.expect);
        else
            EXPECT_EQ(std::to_string(cmd.frames), c.expect);
    }
}

// Random bytes and mutations of valid lines: a result or a readable error, never a
// crash, and nothing out of range accepted.
TEST(ScriptParser, SeededRandomAndMutatedLines) {
    const std::vector<std::string> seeds = {
        "frames 10",
        "seconds 1.5",
        "touch down 240 400 1",
        "touch move 1e2 -3",
        "touch up 0 0 7",
        "tap 240 100",
        "back",
        "background",
        "foreground",
        "clock +600",
        "screenshot a b.png",
        "dump -",
        "quit",
        "# comment",
        "seconds 0.0001",
    };
    const std::string alphabet =
        "0123456789+-.eE xX#\t\r\nnaif-_/ \x00\x01\xff\x80"
        "abcdefghijklmnopqrstuvwxyz";
    // The generator's sequence is fixed by the standard, and the plain remainder in pick() keeps
    // it so; the library's distributions may differ between implementations. n must not be 0.
    std::mt19937 rng(20240611);
    auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
    int accepted = 0, refused = 0;
    for (int i = 0; i < 30000; ++i) {
        std::string line;
        // One line in five, 6000 of the 30000, is pure noise of 0 to 39 bytes; the others start
        // from a valid line.
        if (i % 5 == 0) {
            const std::size_t n = pick(40);
            for (std::size_t k = 0; k < n; ++k) line += char(rng() & 0xff);
        } else {
            line = seeds[pick(seeds.size())];
            // pick(4) gives 0 to 3 and the loop includes 0, so a line gets one to four mutations.
            for (int m = int(pick(4)); m >= 0; --m) {
                // The position may equal the length, which lets an insertion append. Erasing and
                // overwriting need an existing byte, so they test for it and otherwise do nothing.
                const std::size_t at = line.empty() ? 0 : pick(line.size() + 1);
                const char ch = alphabet[pick(alphabet.size())];
                switch (pick(4)) {
                    case 0:
                        line.insert(line.begin() + long(at), ch);
                        break;
                    case 1:
                        if (at < line.size()) line.erase(at, 1);
                        break;
                    case 2:
                        if (at < line.size()) line[at] = ch;
                        break;
                    default:
                        // The offset is 0 to 4, and substr throws when it is past the end, so each
                        // seed must have at least 4 characters; "back" and "quit" have exactly
                        // that.
                        line += " " + seeds[pick(seeds.size())].substr(pick(5));
                        break;
                }
            }
        }
        host::Command cmd;
        bool empty = false;
        std::string error;
        if (host::parseCommand(line, i + 1, cmd, empty, error)) {
            ++accepted;
            if (!empty) {
                ASSERT_TRUE(sane(cmd)) << line;
            }
        } else {
            ++refused;
            ASSERT_TRUE(readableError(error)) << line;
        }
    }
    // Both counts must be well above zero, or the loop would have exercised only one side of the
    // parser.
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}

// The command line: random words from the options' own vocabulary and junk values.
TEST(HostOptions, SeededRandomCommandLines) {
    const std::vector<std::string> words = {
        "--offscreen",
        "--headless",
        "--demo",
        "--size",
        "--size=480x800",
        "--size=0x0",
        "--size=99999x1",
        "--assets",
        "--data",
        "--lang",
        "--lang=zh",
        "--seed",
        "--seed=-1",
        "--clock",
        "--script",
        "--script=-",
        "--preview-level",
        "--help",
        "-h",
        "--bogus",
        "480x800",
        "1x1",
        "16384x16384",
        "16385x2",
        "x",
        "5x",
        "en",
        "english",
        "12",
        "-3",
        "99999999999999999999",
        "",
        "=",
        "--=",
        "--size=",
        "a b",
    };
    std::mt19937 rng(7);
    int runs = 0, errors = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<std::string> args = {"bubble"};
        // Zero to five words follow the program name, so an option can meet a fitting value, a
        // wrong one or none.
        for (int n = int(rng() % 6); n > 0; --n) args.push_back(words[rng() % words.size()]);
        std::vector<char*> argv;
        // The pointers are taken only once args is complete, because push_back may move the
        // strings. The loop goes by reference, as pointers into copies would dangle.
        for (auto& a : args) argv.push_back(a.data());
        host::Options o;
        std::string error;
        switch (host::parseOptions(int(argv.size()), argv.data(), o, error)) {
            case host::ParseResult::Run:
                ++runs;
                // Holds for defaults as well as given sizes. The words include 16384x16384 and
                // 16385x2, on either side of the limit.
                ASSERT_TRUE(o.width >= 1 && o.width <= 16384 && o.height >= 1 && o.height <= 16384);
                ASSERT_GE(o.clock, 0);
                break;
            case host::ParseResult::Error:
                ++errors;
                ASSERT_FALSE(error.empty());
                break;
            // Help is not counted, so runs and errors need not add up to 20000.
            case host::ParseResult::Help:
                break;
        }
    }
    EXPECT_GT(runs, 100);
    EXPECT_GT(errors, 100);
}

// The plist reader on random bytes and on mutations of a valid list: a map or an
// empty map with one log line, never a crash.
TEST(Plist, SeededRandomAndMutatedDocuments) {
    const std::string valid =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>title</key><string>Bubble &amp; co</string><key>n</key><integer>3</integer>"
        "<key>empty</key><string/><key>last</key></dict></plist>";
    bool ok = false;
    auto good = pond::parsePlistDictionary(valid, &ok);
    ASSERT_TRUE(ok);
    // The list names four keys but yields two entries and still counts as good.
    EXPECT_EQ(good.size(), 2u);
    EXPECT_EQ(good["title"], "Bubble & co");

    int lines = 0;
    pond::setLogQuiet(true);
    pond::setLogCapture([&](const std::string&) { ++lines; });
    std::mt19937 rng(99);
    int parsed = 0, refused = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string doc;
        // A quarter of the documents are random bytes, a quarter are runs of brackets around
        // "dict", and half are mutations of the valid list.
        if (i % 4 == 0) {
            for (int k = int(rng() % 200); k > 0; --k) doc += char(rng() & 0xff);
        } else if (i % 4 == 1) {
            doc = std::string(std::size_t(rng() % 300), '<') + "dict" + std::string(rng() % 300, '>');
        } else {
            doc = valid;
            for (int m = int(rng() % 6); m >= 0; --m) {
                const std::size_t at = rng() % doc.size();
                switch (rng() % 3) {
                    case 0:
                        doc.erase(at, 1 + rng() % 8);
                        break;
                    case 1:
                        // The literal is indexed directly, so its NUL, at index 6, is drawn like
                        // the other seven characters.
                        doc.insert(at, 1, "<>/&;\"\x00\xff"[rng() % 8]);
                        break;
                    default:
                        doc.resize(at);
                        break;
                }
                // Cutting at 0 or erasing the last bytes can empty the document, and the next
                // position is taken modulo its size, which must not be 0.
                if (doc.empty()) doc = "<";
            }
        }
        // Counting from here ties the log lines to this one document.
        const int before = lines;
        auto map = pond::parsePlistDictionary(doc, &ok);
        if (ok) {
            ++parsed;
            ASSERT_EQ(lines, before) << "a good list logs nothing";
        } else {
            ++refused;
            ASSERT_TRUE(map.empty());
            ASSERT_EQ(lines, before + 1) << "one line per bad list";
        }
    }
    // Deep nesting must not exhaust the stack.
    std::string deep;
    // 600000 bytes of lists that are never closed; a reader that recursed once per level could run
    // out of stack here.
    for (int k = 0; k < 100000; ++k) deep += "<dict>";
    pond::parsePlistDictionary(deep, &ok);
    EXPECT_FALSE(ok);
    // The capture refers to the local line counter, so it is removed before that goes out of
    // scope.
    pond::setLogCapture(nullptr);
    pond::setLogQuiet(false);
    EXPECT_GT(parsed, 100);
    EXPECT_GT(refused, 100);
}

}  // namespace
