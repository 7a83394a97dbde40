// The SDL renderer behind the window and offscreen backends. Triangles arrive in design
// space and are mapped onto the renderer's output by exact fit; consecutive triangles
// with the same texture go to SDL_RenderGeometry as one call. Buffers are kept between
// frames, so a steady scene draws without allocating.
#pragma once
#include <SDL.h>

#include <memory>
#include <vector>

#include "backend/sdl/surface_texture.h"
#include "pond/render.h"

namespace pond::backend {

class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // not owned; must outlive this
    ~SdlRenderer() override;                       // destroys the GPU copies it made

    void beginFrame() override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void endFrame() override;

    SDL_Renderer* sdl() const { return renderer_; }
    long geometryCallsThisFrame() const { return calls_; }
    void setClearColor(const Color4B& c) { clear_ = c; }

private:
    SDL_Texture* gpuTexture(SurfaceTexture* pixels);
    void flush();

    SDL_Renderer* renderer_;
    std::shared_ptr<GpuTextures> gpu_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    float scaleX_ = 1, scaleY_ = 1, designHeight_ = 800;
    long calls_ = 0;
    Color4B clear_{0, 0, 0, 255};
    bool reportedFailure_ = false;
};

}  // namespace pond::backend
