/*
 * Turns a replay into line-based text and back. Writing builds the body line by line and closes it
 * with a hash of everything before it; reading checks the header and that hash first, and only
 * then interprets the lines, each as words that must fit one known form with values in range. The
 * writer and the parser share the line names, the header and the 16-digit hash form, so a change
 * to one needs the same change in the other.
 */
#include "autoplay/Replay.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace Autoplay {

namespace {

constexpr const char* kMagic = "bubble-replay 1";

// Zero-padded to 16 digits, since readHex refuses any other length: 255 becomes 00000000000000ff.
std::string hex64(uint64_t v) {
    char b[20];
    std::snprintf(b, sizeof b, "%016" PRIx64, v);
    return b;
}

// Whole-word number readers: nothing may follow the number.
bool readLong(const std::string& w, long& out) {
    // For an empty word strtol stops at the terminating NUL, so the test of *end below would let
    // it through as 0.
    if (w.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(w.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

bool readFloat(const std::string& w, float& out) {
    if (w.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(w.c_str(), &end);
    // v == v fails only for NaN, and the two limits also shut out the infinities that strtof reads
    // from words such as "inf".
    if (errno || *end || !(v == v) || v > 1e6f || v < -1e6f) return false;
    out = v;
    return true;
}

bool readHex(const std::string& w, uint64_t& out) {
    // Sixteen hex digits fill 64 bits exactly, so no overflow check is needed.
    if (w.size() != 16) return false;
    char* end = nullptr;
    out = std::strtoull(w.c_str(), &end, 16);
    return *end == 0;
}

// strchr would also find the terminating NUL, which is no phase.
bool isPhase(char c) {
    return c == 'd' || c == 'm' || c == 'u';
}

}  // namespace

// Passing one call's result as the next call's `h` gives the same hash as one call over the joined
// bytes; with n = 0, `h` comes back unchanged.
uint64_t fnv1a(const void* data, std::size_t n, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::string formatReplay(const Replay& r) {
    std::string body;
    char line[160];
    body += kMagic;
    body += '\n';
    std::snprintf(line, sizeof line, "level %d\nseed %ld\nprops %d %d %d\nclock %" PRId64 "\n", r.level,
                  r.seed, r.props[0], r.props[1], r.props[2], r.clock);
    body += line;
    body += "levelhash " + hex64(r.levelHash) + "\n";
    std::snprintf(line, sizeof line, "end %ld\nresult %s %d %d\n", r.endFrame, r.result.c_str(), r.score,
                  r.shots);
    body += line;
    for (const InputEvent& e : r.inputs) {
        // Nine significant digits give every float back exactly.
        std::snprintf(line, sizeof line, "input %ld %c %.9g %.9g\n", e.frame, e.phase, double(e.x),
                      double(e.y));
        body += line;
    }
    // The hash is taken before this line is appended, so it covers the body up to and including
    // the newline before "checksum".
    body += "checksum " + hex64(fnv1a(body.data(), body.size())) + "\n";
    return body;
}

bool parseReplay(const std::string& text, Replay& out, std::string& error) {
    // Clears what an earlier parse left. After a failure `out` may hold the fields read so far, so
    // use it only when true is returned.
    out = Replay();
    const std::size_t sumAt = text.rfind("checksum ");
    if (text.compare(0, std::strlen(kMagic), kMagic) != 0) {
        error = "not a replay file (no 'bubble-replay 1' header)";
        return false;
    }
    if (sumAt == std::string::npos || (sumAt > 0 && text[sumAt - 1] != '\n')) {
        error = "the replay is cut short (no checksum line)";
        return false;
    }
    {
        uint64_t sum = 0;
        // Skips the 9 characters of "checksum ". Only line ends are trimmed from the tail, so
        // other text after the hash makes it the wrong length and is refused.
        std::string tail = text.substr(sumAt + 9);
        while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
        if (!readHex(tail, sum)) {
            error = "the replay's checksum line is damaged";
            return false;
        }
        // Hashes the raw bytes, so even a change of line endings in the body is refused.
        if (sum != fnv1a(text.data(), sumAt)) {
            error = "the replay is damaged (its checksum does not match its contents)";
            return false;
        }
    }
    std::istringstream in(text.substr(0, sumAt));
    std::string line;
    std::getline(in, line);  // the header, checked above
    int lineNo = 1;
    bool seen[7] = {};
    // Starting at -1 admits a first input on frame 0, and lets a replay without inputs pass the
    // end-frame check.
    long lastFrame = -1;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        auto bad = [&](const char* what) {
            error = "replay line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (w.empty()) return bad("empty line");
        long a = 0, b = 0, c = 0;
        if (w[0] == "level" && w.size() == 2 && readLong(w[1], a) && a >= 1 && a <= 100000) {
            out.level = int(a);
            seen[0] = true;
        } else if (w[0] == "seed" && w.size() == 2 && readLong(w[1], a) && a >= 0 && a <= 2147483647) {
            out.seed = a;
            seen[1] = true;
        } else if (w[0] == "props" && w.size() == 4 && readLong(w[1], a) && readLong(w[2], b) &&
                   readLong(w[3], c) && a >= 0 && a <= 99 && b >= 0 && b <= 99 && c >= 0 && c <= 99) {
            out.props[0] = int(a);
            out.props[1] = int(b);
            out.props[2] = int(c);
            seen[2] = true;
        } else if (w[0] == "clock" && w.size() == 2 && readLong(w[1], a) && a >= 0) {
            out.clock = a;
            seen[3] = true;
        } else if (w[0] == "levelhash" && w.size() == 2 && readHex(w[1], out.levelHash)) {
            seen[4] = true;
        } else if (w[0] == "end" && w.size() == 2 && readLong(w[1], a) && a >= 0 && a <= 5184000) {
            out.endFrame = a;
            seen[5] = true;
        } else if (w[0] == "result" && w.size() == 4 && (w[1] == "win" || w[1] == "lose") &&
                   readLong(w[2], a) && readLong(w[3], b) && a >= 0 && a <= 2147483647 && b >= 0 &&
                   b <= 2147483647) {
            out.result = w[1];
            out.score = int(a);
            out.shots = int(b);
            seen[6] = true;
        } else if (w[0] == "input" && w.size() == 5 && readLong(w[1], a) && a >= 0 && w[2].size() == 1 &&
                   isPhase(w[2][0])) {
            InputEvent e;
            e.frame = a;
            e.phase = w[2][0];
            if (!readFloat(w[3], e.x) || !readFloat(w[4], e.y)) return bad("bad touch point");
            // Equal frames are allowed: several touches on one frame keep their file order.
            if (a < lastFrame) return bad("inputs out of frame order");
            lastFrame = a;
            out.inputs.push_back(e);
        } else {
            return bad("not understood");
        }
    }
    // In the same order as the indices of `seen`.
    const char* names[7] = {"level", "seed", "props", "clock", "levelhash", "end", "result"};
    for (int i = 0; i < 7; ++i) {
        if (!seen[i]) {
            error = std::string("the replay has no '") + names[i] + "' line";
            return false;
        }
    }
    // Checked after the loop because the parser accepts the "end" line anywhere, even after the
    // inputs.
    if (lastFrame > out.endFrame) {
        error = "the replay has inputs after its end frame";
        return false;
    }
    return true;
}

}  // namespace Autoplay
