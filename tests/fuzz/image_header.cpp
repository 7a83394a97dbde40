// The image-header reader behind textures that keep no pixels (headless runs, tests):
// a PNG or JPEG size read from the header alone, never past the end of the input (the
// sanitizer sees every byte past it). A size it reports is at least 1 x 1 and of a
// format it knows; and where the pixel loader of a window or offscreen run decodes the
// same file, it has that size (else a headless run lays out what a window does not
// draw).
#include <string>

#include "fuzz_support.h"
#include "pond/backend.h"
#include "pond/base.h"
#include "pond/log.h"
#include "pond/texture.h"
#include "pond/types.h"
#include "pond/view.h"

namespace {

// Kept for the whole run and never destroyed: static destructors run in an order of
// their own at exit, and the backend's would reach the texture cache after it is gone.
pond::VideoBackend* g_video = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    pond::View::setPlatformFrameSize(pond::Size(16, 16));
    g_video = pond::createOffscreenBackend(pond::Size(16, 16)).release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pond::ImageHeader header = pond::readImageHeader(data, size);
    if (header.ok) {
        FUZZ_CHECK(header.format != pond::ImageHeader::Format::Unknown);
        FUZZ_CHECK(header.width >= 1 && header.height >= 1);
    }
    // Decoding costs far more than reading a header: only small pictures of a known kind.
    if (header.format == pond::ImageHeader::Format::Unknown || size > 16 * 1024 ||
        (header.ok && long(header.width) * long(header.height) > 256L * 256L))
        return 0;
    const std::string file =
        fuzz::scratchDir() + (header.format == pond::ImageHeader::Format::Png ? "/image.png" : "/image.jpg");
    fuzz::writeFile(file, std::string(reinterpret_cast<const char*>(data), size));
    pond::TextureCache::shared().removeAll();
    if (pond::Texture* decoded = pond::TextureCache::shared().addImage(file)) {
        const std::string sizes = std::to_string(header.width) + "x" + std::to_string(header.height) +
                                  " vs " + std::to_string(decoded->pixelsWide()) + "x" +
                                  std::to_string(decoded->pixelsHigh());
        FUZZ_CHECK(header.ok, sizes);
        FUZZ_CHECK(decoded->pixelsWide() == header.width && decoded->pixelsHigh() == header.height, sizes);
    }
    pond::TextureCache::shared().removeAll();
    pond::AutoreleasePool::shared().drain();  // as a frame's end does
    return 0;
}
