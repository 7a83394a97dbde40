// The drawing interface that backends implement. Nodes submit triangles in design
// coordinates (480 x 800 space, origin bottom-left); the backend maps them to its frame.
#pragma once
#include <cstdint>

#include "pond/types.h"

namespace pond {

class Texture;

struct Vertex {
    float x, y;     // design space
    float u, v;     // texture coordinates in [0, 1]; ignored without a texture
    Color4B color;  // multiplied with the texel (premultiplied blending is not used)
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    // texture may be null (a plain coloured shape). indices index vertices.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    virtual void endFrame() = 0;

    // Helper for the common case: a quad given as four corners bl, br, tl, tr.
    void drawQuad(Texture* texture, const Vertex quad[4]);

    long trianglesThisFrame() const { return triangles_; }

protected:
    long triangles_ = 0;
};

// The null backend: draws nothing, counts triangles. Used by tests and --headless.
class NullRenderer : public Renderer {
public:
    void beginFrame() override { triangles_ = 0; }
    void drawTriangles(Texture*, const Vertex*, int, const int*, int indexCount) override {
        triangles_ += indexCount / 3;
    }
    void endFrame() override {}
};

}  // namespace pond
