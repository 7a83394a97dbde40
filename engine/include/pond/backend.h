// Video backends; only hosts choose one. Creating a backend installs its renderer into
// the director and its image loader into the texture cache (which empties the cache);
// destroying it puts the director back on its null renderer, puts a size-only loader
// back (unless a newer backend has installed its own since) and frees whatever the
// backend made from textures (textures themselves stay valid).
//  - window: an SDL window with an accelerated renderer (software when there is none);
//    the host paces frames and calls present();
//  - offscreen: SDL_CreateSoftwareRenderer on an RGBA surface, no display needed;
//    the last drawn frame can be read back or saved as PNG;
//  - null: draws nothing (counts triangles); textures still know their pixel size,
//    read from the PNG or JPEG header without decoding (other formats are decoded
//    once), but keep no pixels. A file whose header is broken gives no texture.
// The renderers map design space (the view's design size, 480 x 800 by default) onto
// the whole frame by exact fit: x * frameW / designW, (designH - y) * frameH / designH.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pond/render.h"
#include "pond/types.h"

namespace pond {

// The pixels of a drawn frame: RGBA, 8 bits each, rows from the top.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;          // width * height * 4 bytes
    Color4B pixel(int x, int y) const;  // (0, 0, 0, 0) outside the image
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    virtual const char* name() const = 0;  // "window", "offscreen" or "null"
    virtual Renderer& renderer() = 0;
    // Shows the frame drawn by the last Director::mainLoop (window only; no-op elsewhere).
    virtual void present() {}
    // Draws the running scene now, outside the loop (nothing runs, nothing is drained).
    void drawScene();
    // Reads the last drawn frame (a window draws the running scene again first);
    // false when the backend has no pixels.
    virtual bool readFrame(FrameImage& out) = 0;
    // Saves the last drawn frame as PNG; false and one log line naming the file when it cannot.
    virtual bool saveScreenshot(const std::string& file) = 0;
    // The frame in pixels (a window's current drawable size).
    virtual Size frameSize() const = 0;
    // How many draw submissions the last frame took (consecutive triangles that share a
    // texture go as one); 0 where nothing is drawn.
    virtual long drawCallsLastFrame() const { return 0; }
    // Opaque native window handle for the host's event loop (SDL_Window*), or null.
    virtual void* nativeWindow() const { return nullptr; }
};

// An SDL window of the given size; null and one log line when no display can be opened.
std::unique_ptr<VideoBackend> createWindowBackend(const Size& framePixels, const std::string& title);
// A software-rendered surface of the given size; null and one log line when it cannot be made.
std::unique_ptr<VideoBackend> createOffscreenBackend(const Size& framePixels);
// Never fails.
std::unique_ptr<VideoBackend> createNullBackend();

}  // namespace pond
