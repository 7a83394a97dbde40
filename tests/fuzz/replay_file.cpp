// Replay files (`bubble --replay FILE`): the input as it stands, and signed again with a
// right checksum so the mutations reach the line parser behind it. A file is refused
// with one short line, or read into values within their ranges that write back to a
// file which reads the same.
#include <cstdio>
#include <string>

#include "autoplay/Replay.h"
#include "fuzz_support.h"
#include "pond/log.h"

namespace {

void checkError(const std::string& error) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(error.size() <= 200, error);
    FUZZ_CHECK(error.find('\n') == std::string::npos, error);
}

void checkReplay(const Autoplay::Replay& r) {
    FUZZ_CHECK(r.level >= 1 && r.seed >= 0 && r.clock >= 0 && r.score >= 0 && r.shots >= 0);
    FUZZ_CHECK(r.endFrame >= 0 && r.endFrame <= 5184000);
    FUZZ_CHECK(r.result == "win" || r.result == "lose", r.result);
    for (int p : r.props) FUZZ_CHECK(p >= 0 && p <= 99);
    long last = 0;
    for (const Autoplay::InputEvent& e : r.inputs) {
        FUZZ_CHECK(e.frame >= last && e.frame <= r.endFrame);
        FUZZ_CHECK(e.x == e.x && e.y == e.y);
        last = e.frame;
    }
    // What was read writes back to a file that reads the same, byte for byte.
    const std::string text = Autoplay::formatReplay(r);
    Autoplay::Replay again;
    std::string error;
    FUZZ_CHECK(Autoplay::parseReplay(text, again, error), error);
    FUZZ_CHECK(Autoplay::formatReplay(again) == text);
}

void parseOne(const std::string& text) {
    Autoplay::Replay r;
    std::string error;
    if (Autoplay::parseReplay(text, r, error))
        checkReplay(r);
    else
        checkError(error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    parseOne(text);
    // The same lines with a checksum that matches them.
    std::string body = text.substr(0, text.rfind("checksum "));
    if (!body.empty() && body.back() != '\n') body += '\n';
    char sum[40];
    std::snprintf(sum, sizeof sum, "checksum %016llx\n",
                  static_cast<unsigned long long>(Autoplay::fnv1a(body.data(), body.size())));
    parseOne(body + sum);
    return 0;
}
