// Pixels of a texture kept as an RGBA surface, plus the GPU copy that the SDL renderer
// makes the first time it draws the texture. Either side may die first: a texture freed
// before its renderer destroys its GPU copy; a renderer freed first destroys every copy
// it made and the textures go on with their surfaces.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "pond/texture.h"

namespace pond::backend {

struct SurfaceTexture;

// The GPU copies one SDL_Renderer made; owned by that renderer.
struct GpuTextures {
    SDL_Renderer* renderer = nullptr;
    std::unordered_set<SurfaceTexture*> made;
    void forget(SurfaceTexture* texture);
    void destroyAll();
};

struct SurfaceTexture : Texture::BackendData {
    explicit SurfaceTexture(SDL_Surface* rgba) : surface(rgba) {}
    ~SurfaceTexture() override;
    SurfaceTexture(const SurfaceTexture&) = delete;
    SurfaceTexture& operator=(const SurfaceTexture&) = delete;

    SDL_Surface* surface = nullptr;  // SDL_PIXELFORMAT_RGBA32, owned
    SDL_Texture* gpu = nullptr;      // made by `owner`'s renderer
    std::weak_ptr<GpuTextures> owner;
};

// The pixels behind a texture, or null (null backend, or a texture without pixels).
SurfaceTexture* surfaceOf(const Texture* texture);

// Takes ownership of `surface` (any format; converted to RGBA32). Null and one log line
// naming `name` when the conversion fails.
Texture* textureFromSurface(const std::string& name, SDL_Surface* surface);

// Image loaders for the texture cache: PNG and JPEG through SDL2_image. A file that
// does not decode gives null (the cache logs it, naming the asset path).
TextureLoader pixelImageLoader();     // keeps the pixels (window, offscreen)
TextureLoader sizeOnlyImageLoader();  // keeps only the size (null backend)

// Installs a backend's loader into the texture cache and remembers which backend did.
// A new backend is often made before the old one goes (`backend = create...()`), so a
// backend that is destroyed puts the size-only loader back only while its own is in.
void installImageLoader(const void* backend, TextureLoader loader);
void uninstallImageLoader(const void* backend);
// Forgets that `backend` installed the loader, leaving the loader and the cache as they are.
void releaseImageLoader(const void* backend);

}  // namespace pond::backend
