// Scenes and layers. A Scene is the root of what the director runs. Layers are
// full-screen nodes (content size = visible size, anchor (0.5, 0.5) for scaling, but
// placed by their bottom-left corner). A layer with touches disabled is transparent to
// input; enable them and return true from onTouchBegan to block what lies beneath.
#pragma once
#include "pond/node.h"

namespace pond {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (opacity = the colour's alpha x node opacity).
class LayerColor : public Layer {
public:
    // A plain colour layer (and a subclass's own init()) is transparent black over the
    // visible size: popups derive from it and draw their own pictures.
    static LayerColor* create();
    bool init() override;
    static LayerColor* create(const Color4B& color);  // visible size
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;
    uint8_t getColorAlpha() const { return alpha_; }
    void setColorAlpha(uint8_t a) { alpha_ = a; }

protected:
    uint8_t alpha_ = 255;  // the colour's own alpha; node opacity multiplies it
};

}  // namespace pond
