// Video backends; only hosts choose one. Each installs its renderer into the director
// and its texture loader into the texture cache.
//  - window: an SDL window with an accelerated (or software) renderer, paced by the host;
//  - offscreen: SDL_CreateSoftwareRenderer on a surface, no display needed, screenshots;
//  - null: draws nothing; textures still know their pixel size (read from the files).
#pragma once
#include <memory>
#include <string>

#include "pond/render.h"
#include "pond/types.h"

namespace pond {

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    virtual Renderer& renderer() = 0;
    // Draws the running scene into the frame (called by the director's mainLoop through
    // the renderer); present() shows it in a window, a no-op elsewhere.
    virtual void present() {}
    // Saves the last drawn frame as PNG; false (and a log line) when it cannot.
    virtual bool saveScreenshot(const std::string& file) = 0;
    virtual Size frameSize() const = 0;
    // Opaque native window handle for the host's event loop (SDL_Window*), or null.
    virtual void* nativeWindow() const { return nullptr; }
};

std::unique_ptr<VideoBackend> createWindowBackend(const Size& framePixels, const std::string& title);
std::unique_ptr<VideoBackend> createOffscreenBackend(const Size& framePixels);
std::unique_ptr<VideoBackend> createNullBackend();

}  // namespace pond
