/*
 * Collects triangles in design space and sends them to SDL in batches that share a texture. A
 * frame runs beginFrame, any number of drawTriangles calls, then endFrame; the scale set by
 * beginFrame holds for the whole frame. drawTriangles gets its SDL texture from gpuTexture, which
 * keeps the copy with the pixels, and a change of texture or the end of the frame triggers flush.
 */
#include "backend/sdl/sdl_renderer.h"

#include <algorithm>

#include "pond/director.h"
#include "pond/log.h"
#include "pond/view.h"

namespace pond::backend {

namespace {
float clamp01(float v) {
    return v < 0 ? 0.0f : (v > 1 ? 1.0f : v);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), gpu_(std::make_shared<GpuTextures>()) {
    // Shared ownership lets each texture hold a weak link here, so a texture that outlives this
    // renderer finds the link expired.
    gpu_->renderer = renderer;
    vertices_.reserve(4096);
    indices_.reserve(6144);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    gpu_->destroyAll();
}

// Resets the counters and batch, then reads the output size and design size again, so a resize
// takes effect with the next frame.
void SdlRenderer::beginFrame() {
    triangles_ = 0;
    calls_ = 0;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;

    int fw = 0, fh = 0;
    SDL_GetRendererOutputSize(renderer_, &fw, &fh);
    Size design(480, 800);
    if (View* view = Director::getInstance()->getView()) design = view->getDesignResolutionSize();
    if (design.width <= 0 || design.height <= 0) design = Size(480, 800);
    // A 960x1600 output with a 480x800 design gives 2 for both scales; other shapes stretch each
    // axis on its own.
    scaleX_ = float(fw) / design.width;
    scaleY_ = float(fh) / design.height;
    designHeight_ = design.height;

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Returns this renderer's copy of the pixels, making it on first use; null if SDL cannot.
SDL_Texture* SdlRenderer::gpuTexture(SurfaceTexture* pixels) {
    auto owner = pixels->owner.lock();
    if (owner == gpu_ && pixels->gpu) return pixels->gpu;
    if (owner) owner->forget(pixels);  // made by another renderer: ours is needed here
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels->surface);
    if (!t) {
        // One flag serves all failures of this renderer, so only the first is logged rather than
        // one per frame.
        if (!reportedFailure_) log("renderer: cannot make a texture: %s", SDL_GetError());
        reportedFailure_ = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pixels->gpu = t;
    pixels->owner = gpu_;
    gpu_->made.insert(pixels);
    return t;
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        SurfaceTexture* pixels = surfaceOf(texture);
        if (!pixels) return;  // a texture without pixels shows nothing, not a white box
        sdlTexture = gpuTexture(pixels);
        if (!sdlTexture) return;
    }
    // Triangles of the old texture must go out before batchTexture_ changes, which also keeps the
    // drawing order.
    if (sdlTexture != batchTexture_ && !indices_.empty()) flush();
    batchTexture_ = sdlTexture;

    const int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position.x = v.x * scaleX_;
        // Flips y, as design space grows upward and SDL's downward: with height 800 and scale 2, y
        // = 700 lands at 200.
        out.position.y = (designHeight_ - v.y) * scaleY_;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        // SDL 2.26 rejects the whole call when a coordinate leaves [0, 1].
        out.tex_coord.x = clamp01(v.u);
        out.tex_coord.y = clamp01(v.v);
        vertices_.push_back(out);
    }
    // Indices that do not fill a triangle are ignored: 8 become 6.
    const int whole = indexCount - indexCount % 3;
    for (int i = 0; i < whole; ++i) {
        int index = indices[i];
        if (index < 0 || index >= vertexCount) {
            // A bad index would read outside the batch; drop this call's triangles.
            indices_.resize(indices_.size() - size_t(i));
            // Cutting both buffers back to their state before this call leaves earlier triangles
            // in the batch intact.
            vertices_.resize(size_t(base));
            if (!reportedFailure_)
                log("renderer: vertex index %d out of range (%d vertices)", index, vertexCount);
            reportedFailure_ = true;
            return;
        }
        // Indices count from the call's first vertex: with 4 vertices already waiting, index 2
        // becomes 6.
        indices_.push_back(base + index);
    }
    triangles_ += whole / 3;
}

void SdlRenderer::flush() {
    if (indices_.empty()) return;
    if (batchTexture_) {
        // The software path turns exact rectangles into copies and leaves the vertex
        // colour as the texture's colour/alpha mod; reset them so no copy inherits it.
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
    }
    if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size())) != 0) {
        if (!reportedFailure_) log("renderer: SDL_RenderGeometry failed: %s", SDL_GetError());
        reportedFailure_ = true;
    }
    // Counts failed calls too; the batch is dropped either way, and clear keeps the buffers'
    // capacity.
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::endFrame() {
    flush();
    batchTexture_ = nullptr;
    // The frame is complete here: rasterise it now rather than at the next read-back.
    SDL_RenderFlush(renderer_);
}

}  // namespace pond::backend
