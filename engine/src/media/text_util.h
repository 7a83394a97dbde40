// Helpers shared by the labels: UTF-8, greedy line wrapping, textured quads.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "pond/render.h"
#include "pond/types.h"

namespace pond::media {

// Decodes UTF-8; a malformed byte becomes U+FFFD, so bad text still lays out.
std::u32string decodeUtf8(const std::string& utf8);
std::string encodeUtf8(const std::u32string& text);

// Splits text into lines at '\n'; with width > 0 a line longer than `width` (by `measure`)
// breaks at its last fitting space (the space is dropped) or, for a word longer than
// the width, between characters (at least one character per line).
std::vector<std::u32string> wrapLines(const std::u32string& text, float width,
                                      const std::function<float(const std::u32string&)>& measure);

// Appends a quad (bl, br, tl, tr) for the content-space rectangle `local`, mapped by
// `toWorld`, showing the texture's part (u0, v0) top-left to (u1, v1) bottom-right.
void pushQuad(std::vector<Vertex>& out, const AffineTransform& toWorld, const Rect& local, float u0, float v0,
              float u1, float v1, Color4B color);

// Draws `count` quads of `vertices` starting at quad `first` with one texture.
void drawQuads(Renderer& renderer, Texture* texture, const std::vector<Vertex>& vertices, size_t first,
               size_t count);

// Factory helper for initialisers with their own names: allocate, run init(object),
// autorelease on success, delete and return null on failure.
template <class T, class Init>
T* createNode(Init&& init) {
    T* object = new T();
    if (init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Multiplies a colour by an opacity into a vertex colour.
inline Color4B vertexColor(const Color3B& c, uint8_t opacity) {
    return Color4B(c.r, c.g, c.b, opacity);
}

}  // namespace pond::media
