#include "pond/render.h"

namespace pond {

void Renderer::drawQuad(Texture* texture, const Vertex quad[4]) {
    // Corners bl, br, tl, tr: triangles (bl, br, tl) and (tl, br, tr).
    static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, quad, 4, kIndices, 6);
}

}  // namespace pond
