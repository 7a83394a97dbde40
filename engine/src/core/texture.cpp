/*
 * Loads textures by path and keeps them for reuse. A request first looks among the loaded
 * textures, then among the paths that failed, and only then resolves the file and calls the
 * installed loader. The cache holds a reference to each texture it stores and hands out plain
 * pointers.
 */
#include "pond/texture.h"

#include "pond/files.h"
#include "pond/log.h"

namespace pond {

Texture* Texture::create(const std::string& path, int width, int height, std::unique_ptr<BackendData> data) {
    auto* texture = new Texture();
    texture->path_ = path;
    // Negative sizes are stored as 0, which Sprite::draw checks for before dividing by them.
    texture->width_ = width > 0 ? width : 0;
    texture->height_ = height > 0 ? height : 0;
    texture->data_ = std::move(data);
    texture->autorelease();
    return texture;
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* found = find(path)) return found;
    // A failed path is not tried or logged again until removeAll or setLoader clears the set.
    if (failed_.count(path)) return nullptr;
    Texture* texture = loadUncached(path);
    if (texture)
        textures_[path] = texture;  // the cache's reference
    else
        failed_.insert(path);
    return texture;
}

Texture* TextureCache::loadUncached(const std::string& path) const {
    if (path.empty()) {
        log("TextureCache: empty image path");
        return nullptr;
    }
    const std::string full = FileUtils::shared().fullPathForFilename(path);
    if (full.empty()) {
        log("TextureCache: image not found: %s", path.c_str());
        return nullptr;
    }
    if (!loader_) {
        log("TextureCache: no texture loader installed; cannot load %s", path.c_str());
        return nullptr;
    }
    Texture* texture = loader_(path, full);
    if (!texture) log("TextureCache: cannot decode image: %s", path.c_str());
    return texture;
}

Texture* TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::setLoader(TextureLoader loader) {
    loader_ = std::move(loader);
    // Forgetting both results makes the new loader handle every path afresh, including those that
    // failed before.
    textures_.clear();
    failed_.clear();
}

void TextureCache::removeAll() {
    textures_.clear();
    failed_.clear();
}

}  // namespace pond
