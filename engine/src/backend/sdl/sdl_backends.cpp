// The window and offscreen backends: an SdlRenderer over an SDL window or over a
// software renderer drawing into an RGBA surface.
#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "backend/sdl/sdl_renderer.h"
#include "backend/sdl/surface_texture.h"
#include "pond/backend.h"
#include "pond/director.h"
#include "pond/log.h"
#include "pond/texture.h"

namespace pond {
namespace {

using backend::SdlRenderer;

// Reads the renderer's current target as tightly packed RGBA rows. On false, out may already have
// its new size without holding a frame.
bool readRendererPixels(SDL_Renderer* sdl, FrameImage& out) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    // Four bytes per pixel, multiplied as size_t so a large frame does not overflow int; 480x800
    // takes 1,536,000 bytes.
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        log("video: cannot read the frame: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool savePng(const FrameImage& image, const std::string& file) {
    if (image.width <= 0 || image.height <= 0) {
        log("screenshot %s: no frame to save", file.c_str());
        return false;
    }
    // The surface borrows the image's pixels without copying them, so image must outlive it, and
    // SDL_FreeSurface leaves them alone. The cast only satisfies SDL's signature, as saving just
    // reads.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("screenshot %s: %s", file.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) log("screenshot %s: cannot write: %s", file.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// What both SDL backends share: installing into the director and the texture cache.
class SdlBackendBase : public VideoBackend {
public:
    // Valid only between install and uninstall, as renderer_ is null outside them.
    Renderer& renderer() override { return *renderer_; }
    long drawCallsLastFrame() const override { return renderer_ ? renderer_->geometryCallsThisFrame() : 0; }

protected:
    // Called at the end of a successful open. Passing this as the loader's owner lets uninstall
    // tell whether the cache still uses this backend's loader.
    void install(SDL_Renderer* sdl) {
        renderer_ = std::make_unique<SdlRenderer>(sdl);
        Director::getInstance()->setRenderer(renderer_.get());
        backend::installImageLoader(this, backend::pixelImageLoader());
    }
    // Derived destructors must call this before they destroy the SDL renderer; the base destructor
    // would run too late. It does nothing if open failed before install.
    void uninstall() {
        if (!renderer_) return;
        Director* director = Director::getInstance();
        // Another backend may have installed its renderer since, and that one must stay in place.
        if (director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
        backend::uninstallImageLoader(this);
        renderer_.reset();  // frees the GPU copies before the SDL renderer goes
    }

    std::unique_ptr<SdlRenderer> renderer_;
};

// Draws in software into a surface in memory, so it needs no display and the frame stays readable
// after drawing.
class OffscreenBackend : public SdlBackendBase {
public:
    ~OffscreenBackend() override {
        // The order matters: first the textures made from the renderer, then the renderer, then
        // the surface it draws into. The null checks cover an open that stopped halfway.
        uninstall();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool open(const Size& frame) {
        const int w = int(frame.width), h = int(frame.height);
        // Checked after the cut to int, so a width of 0.5 counts as 0. At the upper limit,
        // 16384x16384 at four bytes a pixel, the surface takes 1 GiB.
        if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
            log("offscreen: bad frame size %dx%d", w, h);
            return false;
        }
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            log("offscreen: cannot make a %dx%d surface: %s", w, h, SDL_GetError());
            return false;
        }
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) {
            log("offscreen: cannot make a software renderer: %s", SDL_GetError());
            return false;
        }
        install(sdl_);
        return true;
    }
    const char* name() const override { return "offscreen"; }
    // The surface keeps the last frame, so unlike the window backend nothing has to be drawn
    // again.
    bool readFrame(FrameImage& out) override { return readRendererPixels(sdl_, out); }
    bool saveScreenshot(const std::string& file) override {
        FrameImage image;
        if (!readFrame(image)) {
            log("screenshot %s: cannot read the frame", file.c_str());
            return false;
        }
        return savePng(image, file);
    }
    // Needs a successful open, as surface_ is null before it.
    Size frameSize() const override { return Size(float(surface_->w), float(surface_->h)); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

// Draws into a resizable window, with a software renderer as the fallback when no accelerated one
// can be made.
class WindowBackend : public SdlBackendBase {
public:
    ~WindowBackend() override {
        uninstall();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        // SDL counts subsystem starts, so this stop is made only if open's start succeeded.
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool open(const Size& frame, const std::string& title) {
        const int w = int(frame.width), h = int(frame.height);
        if (w <= 0 || h <= 0) {
            log("window: bad frame size %dx%d", w, h);
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("window: no display: %s", SDL_GetError());
            return false;
        }
        // Set right after the start, so the destructor undoes it even if the window or renderer
        // then fails.
        videoUp_ = true;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            log("window: cannot open a %dx%d window: %s", w, h, SDL_GetError());
            return false;
        }
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        // A machine without usable acceleration still gets a window; only when both attempts fail
        // does open give up.
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl_) {
            log("window: cannot make a renderer: %s", SDL_GetError());
            return false;
        }
        install(sdl_);
        return true;
    }
    const char* name() const override { return "window"; }
    void present() override { SDL_RenderPresent(sdl_); }
    // After a present the back buffer is undefined, so draw the scene again and read it.
    bool readFrame(FrameImage& out) override {
        drawScene();
        return readRendererPixels(sdl_, out);
    }
    bool saveScreenshot(const std::string& file) override {
        FrameImage image;
        if (!readFrame(image)) {
            log("screenshot %s: cannot read the frame", file.c_str());
            return false;
        }
        return savePng(image, file);
    }
    // Asked anew each time because the window can be resized. The result is in output pixels, not
    // window units: on a display with scale 2, a 480x800 window can report 960x1600.
    Size frameSize() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        return Size(float(w), float(h));
    }
    void* nativeWindow() const override { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    bool videoUp_ = false;
};

}  // namespace

// Returns null when open fails; the destructor then releases whatever open had already made.
std::unique_ptr<VideoBackend> createOffscreenBackend(const Size& framePixels) {
    auto b = std::make_unique<OffscreenBackend>();
    if (!b->open(framePixels)) return nullptr;
    return b;
}

// As with the offscreen backend, failure gives null, so the caller can choose another backend.
std::unique_ptr<VideoBackend> createWindowBackend(const Size& framePixels, const std::string& title) {
    auto b = std::make_unique<WindowBackend>();
    if (!b->open(framePixels, title)) return nullptr;
    return b;
}

}  // namespace pond
