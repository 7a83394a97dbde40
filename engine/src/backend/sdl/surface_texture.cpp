#include "backend/sdl/surface_texture.h"

#include <SDL_image.h>

#include "pond/log.h"

namespace pond::backend {

void GpuTextures::forget(SurfaceTexture* texture) {
    if (made.erase(texture) && texture->gpu) SDL_DestroyTexture(texture->gpu);
    texture->gpu = nullptr;
    texture->owner.reset();
}

void GpuTextures::destroyAll() {
    for (SurfaceTexture* t : made) {
        if (t->gpu) SDL_DestroyTexture(t->gpu);
        t->gpu = nullptr;
        t->owner.reset();
    }
    made.clear();
}

SurfaceTexture::~SurfaceTexture() {
    if (auto gpuOwner = owner.lock()) gpuOwner->forget(this);
    if (surface) SDL_FreeSurface(surface);
}

SurfaceTexture* surfaceOf(const Texture* texture) {
    if (!texture) return nullptr;
    return dynamic_cast<SurfaceTexture*>(texture->backendData());
}

Texture* textureFromSurface(const std::string& name, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            log("texture: cannot convert %s to RGBA: %s", name.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    // Our textures blend by their alpha wherever they are drawn.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    return Texture::create(name, rgba->w, rgba->h, std::make_unique<SurfaceTexture>(rgba));
}

namespace {

// The texture cache logs the failure with the asset path; nothing more to say here.
SDL_Surface* decode(const std::string& fullPath) {
    SDL_Surface* s = IMG_Load(fullPath.c_str());
    if (s && (s->w <= 0 || s->h <= 0)) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

}  // namespace

TextureLoader pixelImageLoader() {
    return [](const std::string& assetPath, const std::string& fullPath) -> Texture* {
        SDL_Surface* s = decode(fullPath);
        return s ? textureFromSurface(assetPath, s) : nullptr;
    };
}

TextureLoader sizeOnlyImageLoader() {
    return [](const std::string& assetPath, const std::string& fullPath) -> Texture* {
        SDL_Surface* s = decode(fullPath);
        if (!s) return nullptr;
        Texture* t = Texture::create(assetPath, s->w, s->h);
        SDL_FreeSurface(s);
        return t;
    };
}

namespace {
const void* g_loaderOwner = nullptr;  // the backend whose loader the cache has
}  // namespace

void installImageLoader(const void* backend, TextureLoader loader) {
    g_loaderOwner = backend;
    TextureCache::shared().setLoader(std::move(loader));
}

void uninstallImageLoader(const void* backend) {
    if (g_loaderOwner != backend) return;
    g_loaderOwner = nullptr;
    TextureCache::shared().setLoader(sizeOnlyImageLoader());
}

void releaseImageLoader(const void* backend) {
    if (g_loaderOwner == backend) g_loaderOwner = nullptr;
}

}  // namespace pond::backend
