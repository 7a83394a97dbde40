// The image-header reader behind textures that keep no pixels (headless runs, tests):
// a PNG or JPEG size read from the header alone, never past the end of the input (the
// sanitizer sees every byte past it). A size it reports is in range and of a format it
// knows. (Comparing with what SDL2_image decodes was tried: libpng spends seconds on a
// chunk that claims to be huge, so the target would fuzz libpng instead.)
#include <string>

#include "fuzz_support.h"
#include "pond/log.h"
#include "pond/texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pond::ImageHeader header = pond::readImageHeader(data, size);
    if (!header.ok) return 0;
    FUZZ_CHECK(header.format != pond::ImageHeader::Format::Unknown);
    FUZZ_CHECK(header.width >= 1 && header.height >= 1);
    return 0;
}
