// The host's command line: the input cut at NUL bytes into arguments. Options give a
// run within range, help, or an error message.
#include <string>
#include <vector>

#include "desktop/options.h"
#include "fuzz_support.h"
#include "pond/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = {"bubble"};
    std::string arg;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += char(data[i]);
        }
    }
    if (!arg.empty()) args.push_back(arg);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);

    host::Options options;
    std::string error;
    switch (host::parseOptions(int(args.size()), argv.data(), options, error)) {
        case host::ParseResult::Run:
            FUZZ_CHECK(options.width >= 1 && options.width <= 16384 && options.height >= 1 &&
                       options.height <= 16384);
            FUZZ_CHECK(!options.seedGiven || (options.seed >= 0 && options.seed <= 2147483647L));
            FUZZ_CHECK(options.previewLevel >= 0);
            FUZZ_CHECK(host::modeName(options.mode) != nullptr);
            break;
        case host::ParseResult::Help:
            break;
        case host::ParseResult::Error:
            // The argument is quoted as typed, so only that there is a message is checked.
            FUZZ_CHECK(!error.empty());
            break;
    }
    return 0;
}
