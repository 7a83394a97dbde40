// The host's script language: every line of the input through the command parser, and
// the whole input as a script file. A line gives a command within range or one short,
// readable error.
#include <cmath>
#include <string>

#include "desktop/script.h"
#include "fuzz_support.h"
#include "pond/log.h"

namespace {

constexpr long kMaxFrames = 60L * 60 * 60 * 24;

void checkError(const std::string& error) {
    FUZZ_CHECK(!error.empty());
    // At most 40 bytes of the word are shown, a control byte as four characters.
    FUZZ_CHECK(error.size() <= 300, error);
    for (char c : error) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, error);
}

void checkCommand(const host::Command& c) {
    using K = host::Command::Kind;
    if (c.kind == K::Frames || c.kind == K::Seconds) FUZZ_CHECK(c.frames >= 0 && c.frames <= kMaxFrames);
    FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y));
    FUZZ_CHECK(c.id >= 0);
    if (c.kind == K::Clock) FUZZ_CHECK(c.seconds >= 0 && std::isfinite(c.seconds));
    if (c.kind == K::Dump || c.kind == K::Screenshot)
        FUZZ_CHECK(!c.path.empty() && c.path.find('\0') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int lineNumber = 0;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        host::Command command;
        bool empty = false;
        std::string error;
        if (host::parseCommand(text.substr(at, end - at), ++lineNumber, command, empty, error))
            checkCommand(command);
        else
            checkError(error);
        at = end + 1;
    }

    const std::string file = fuzz::scratchDir() + "/script.txt";
    fuzz::writeFile(file, text);
    host::Script script;
    std::string error;
    if (script.open(file, false, error)) {
        host::Command command;
        for (int n = 0; n <= lineNumber + 1; ++n) {
            host::Script::Next next = script.next(command, error);
            if (next == host::Script::Next::End) break;
            FUZZ_CHECK(next == host::Script::Next::Command, error);
            checkCommand(command);
        }
    } else {
        FUZZ_CHECK(error.rfind("script:", 0) == 0, error);
    }
    return 0;
}
