#pragma once
#include <string>

#include "engine/node.h"
#include "engine/render.h"

namespace engine {

class Texture;

// A picture, or a rectangle of one (a sheet cell). Its content size is the size of
// the rectangle shown.
class Sprite : public Node {
public:
    // By asset name, or by a full path (e.g. a file in the writable folder). Null
    // and a log line when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& textureRect);
    static Sprite* createWithTexture(Texture* tex);
    static Sprite* createWithTexture(Texture* tex, const Rect& textureRect);
    // A sprite with no picture (draws nothing) of the given size.
    static Sprite* createEmpty(Size size = Size());

    // Changes the picture; the content size follows the new picture. Returns false
    // (picture unchanged) when it cannot be loaded.
    bool setTexture(const std::string& file);
    void setTexture(Texture* tex);
    Texture* getTexture() const { return texture_.get(); }
    // Rectangle in texture pixels, origin top-left as in the image file.
    void setTextureRect(const Rect& r);
    Rect getTextureRect() const { return rect_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    void setBlendMode(BlendMode b) { blend_ = b; }
    BlendMode getBlendMode() const { return blend_; }
    const std::string& getFile() const { return file_; }

    void draw(RenderBackend& r, const AffineTransform& world) override;
    std::string describe() const override;

    Sprite() = default;
    bool initWithTexture(Texture* tex, const Rect* rect);

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
    std::string file_;
};

}  // namespace engine
