#include "backend/sdl/surface_texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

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

bool startsWith(const std::vector<uint8_t>& d, std::initializer_list<uint8_t> prefix) {
    return d.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), d.begin());
}

// Whether the chunks of a PNG (after the signature: length, type, data, CRC each) all
// fit in the file up to IEND. libpng meets a chunk that claims more bytes than the file
// has with a warning per read for as long as the claim runs (minutes for a 127-byte
// file whose chunk claims 600 MB), so such a file is refused before it is decoded.
bool pngChunksFit(const std::vector<uint8_t>& d) {
    for (std::size_t at = 8; d.size() - at >= 12;) {
        const std::size_t length = std::size_t(d[at]) << 24 | std::size_t(d[at + 1]) << 16 |
                                   std::size_t(d[at + 2]) << 8 | std::size_t(d[at + 3]);
        if (length > d.size() - at - 12) return false;
        if (d[at + 4] == 'I' && d[at + 5] == 'E' && d[at + 6] == 'N' && d[at + 7] == 'D') return true;
        at += 12 + length;
    }
    return false;
}

// The texture cache logs the failure with the asset path; nothing more to say here. A
// file that starts as a PNG or a JPEG is decoded as that or not at all, as the header
// reader of the size-only loader sees it (SDL2_image would otherwise go on guessing and
// hand a broken JPEG to other decoders, its SVG one among them); other files are left
// to SDL2_image's own detection.
SDL_Surface* decode(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) return nullptr;
    if (bytes.empty() || bytes.size() > std::size_t(INT_MAX)) return nullptr;
    const bool png = startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    const bool jpeg = startsWith(bytes, {0xff, 0xd8, 0xff});
    if (png && !pngChunksFit(bytes)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (png || jpeg) {
        s = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        SDL_RWclose(rw);
    } else {
        const std::size_t dot = fullPath.find_last_of('.');
        s = IMG_LoadTyped_RW(rw, 1, dot == std::string::npos ? "" : fullPath.substr(dot + 1).c_str());
    }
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

namespace {

// The first `limit` bytes of a file (fewer when it is shorter); `whole` tells whether
// that is all of it.
std::vector<uint8_t> readStart(const std::string& path, std::size_t limit, bool& whole) {
    std::vector<uint8_t> bytes;
    whole = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return bytes;
    bytes.resize(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(limit));
    bytes.resize(std::size_t(in.gcount()));
    whole = bytes.size() < limit || in.peek() == std::char_traits<char>::eof();
    return bytes;
}

}  // namespace

TextureLoader sizeOnlyImageLoader() {
    return [](const std::string& assetPath, const std::string& fullPath) -> Texture* {
        // PNG and JPEG state their size in a header near the start; a JPEG whose
        // metadata pushes it further is read on. Nothing is decoded.
        bool whole = false;
        std::vector<uint8_t> bytes = readStart(fullPath, 64 * 1024, whole);
        ImageHeader header = readImageHeader(bytes.data(), bytes.size());
        if (!header.ok && header.format == ImageHeader::Format::Jpeg && !whole) {
            bytes = readStart(fullPath, std::size_t(1) << 30, whole);
            header = readImageHeader(bytes.data(), bytes.size());
        }
        if (header.ok) return Texture::create(assetPath, header.width, header.height);
        if (header.format != ImageHeader::Format::Unknown) return nullptr;  // a broken header
        // Other formats SDL2_image reads: decoded once for their size.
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
