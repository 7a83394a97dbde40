// Textures and the texture cache. A Texture knows its pixel size in every backend
// (layout reads content sizes even when nothing is drawn); the backend that loaded it
// may attach pixels. The cache maps an asset path to one texture: same path, same
// texture; a missing or undecodable file gives nullptr and one log line naming it (the
// failure is remembered: later requests for the path give nullptr at once, silently,
// until the cache is emptied).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "pond/base.h"
#include "pond/types.h"

namespace pond {

class Texture : public Ref {
public:
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return Size(float(width_), float(height_)); }
    const std::string& path() const { return path_; }  // the asset path it was requested by

    // Backend data (an SDL_Texture, a surface, ...); opaque to the engine core.
    struct BackendData {
        virtual ~BackendData() = default;
    };
    BackendData* backendData() const { return data_.get(); }

    static Texture* create(const std::string& path, int width, int height,
                           std::unique_ptr<BackendData> data = nullptr);

public:
    Texture() = default;

private:
    std::string path_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<BackendData> data_;
};

// The pixel size a PNG (IHDR) or JPEG (first frame header) states, read from the
// first bytes of the file without decoding it. `format` is what the bytes start like;
// `ok` is false for a header that is cut short or does not hold together (nothing past
// `size` is read).
struct ImageHeader {
    enum class Format { Unknown, Png, Jpeg };
    Format format = Format::Unknown;
    bool ok = false;
    int width = 0, height = 0;
};
ImageHeader readImageHeader(const uint8_t* data, std::size_t size);

// Turns a resolved file path into a texture, or nullptr. Installed by the backend.
// It returns a texture made by Texture::create (autoreleased); the cache retains it.
using TextureLoader = std::function<Texture*(const std::string& assetPath, const std::string& fullPath)>;

class TextureCache {
public:
    static TextureCache& shared();

    // Looks the path up; on a miss resolves it through FileUtils and asks the loader.
    // Returns a texture owned by the cache (retain it to keep it past removeAll), or
    // nullptr: logged the first time, and not tried again until removeAll or setLoader.
    Texture* addImage(const std::string& path);
    // A new texture for the file, decoded by the installed loader as addImage would, but
    // neither taken from nor kept in the cache (autoreleased: retain it to keep it), or
    // nullptr with one log line.
    Texture* loadUncached(const std::string& path) const;
    Texture* find(const std::string& path) const;
    void setLoader(TextureLoader loader);  // replaces the loader and empties the cache
    void removeAll();                      // also forgets the paths that failed
    std::size_t count() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_set<std::string> failed_;  // a sprite per frame must not log per frame
    TextureLoader loader_;
};

}  // namespace pond
