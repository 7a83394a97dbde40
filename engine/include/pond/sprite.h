// A textured quad the size of its texture (or of a sub-rectangle of it), anchored at
// its centre by default. The texture can be replaced while running (bubble kinds change).
#pragma once
#include <string>

#include "pond/node.h"
#include "pond/texture.h"

namespace pond {

class Sprite : public Node {
public:
    Sprite();
    static Sprite* create();                         // no texture, draws nothing
    static Sprite* create(const std::string& path);  // via TextureCache; null when missing
    static Sprite* createWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    // Replaces the texture; the rectangle and content size follow the new texture.
    void setTexture(Texture* texture);
    bool setTexture(const std::string& path);  // false (texture kept) when missing
    // The part of the texture shown, in pixels from the top-left; sets the content size.
    void setTextureRect(const Rect& pixels);
    const Rect& getTextureRect() const { return rect_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

protected:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace pond
