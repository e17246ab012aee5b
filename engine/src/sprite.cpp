/*
 * Builds textured quads for the scene tree. The creation functions fetch or accept a texture,
 * initialise a node around it and hand it back autoreleased, so a caller that wants to keep it
 * must retain it or attach it to something that does. Choosing a texture rectangle also sets the
 * content size, and drawing later combines the two: the rectangle picks the texels, the content
 * size gives the quad's extent.
 */
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    Texture* tex = Director::getInstance()->textureCache().addImage(file);
    if (!tex) return nullptr;
    Sprite* s = createWithTexture(tex);
    if (s) s->file_ = file;
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& r) {
    Texture* tex = Director::getInstance()->textureCache().addImage(file);
    if (!tex) return nullptr;
    Sprite* s = createWithTexture(tex, r);
    if (s) s->file_ = file;
    return s;
}

Sprite* Sprite::createWithTexture(Texture* tex) {
    auto* s = new Sprite();
    if (s->initWithTexture(tex, nullptr)) return static_cast<Sprite*>(s->autorelease());
    s->release();
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* tex, const Rect& r) {
    auto* s = new Sprite();
    if (s->initWithTexture(tex, &r)) return static_cast<Sprite*>(s->autorelease());
    s->release();
    return nullptr;
}

Sprite* Sprite::createEmpty(Size size) {
    auto* s = new Sprite();
    // With no texture, init leaves the rectangle and size alone, so the size is set here. Nothing
    // is drawn until a texture arrives, and setTexture then replaces this size.
    s->initWithTexture(nullptr, nullptr);
    s->setContentSize(size);
    return static_cast<Sprite*>(s->autorelease());
}

bool Sprite::initWithTexture(Texture* tex, const Rect* r) {
    setAnchorPoint({0.5f, 0.5f});
    texture_ = tex;
    if (tex) setTextureRect(r ? *r : Rect(0, 0, tex->size().width, tex->size().height));
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* tex = Director::getInstance()->textureCache().addImage(file);
    // A failed load leaves the current texture, rectangle and file name as they were.
    if (!tex) return false;
    setTexture(tex);
    file_ = file;
    return true;
}

void Sprite::setTexture(Texture* tex) {
    texture_ = tex;
    if (tex) setTextureRect(Rect(0, 0, tex->size().width, tex->size().height));
}

void Sprite::setTextureRect(const Rect& r) {
    rect_ = r;
    // Overwrites any earlier size; call setContentSize afterwards to stretch the image.
    setContentSize(r.size);
}

void Sprite::draw(RenderBackend& r, const AffineTransform& world) {
    Texture* tex = texture_.get();
    if (!tex || tex->width() == 0 || tex->height() == 0) return;
    const Size s = getContentSize();
    const Color3B c = getDisplayedColor();
    const Color4B col(c.r, c.g, c.b, getDisplayedOpacity());
    if (col.a == 0) return;
    // Image rows run top-down; node y runs bottom-up.
    float u0 = rect_.minX() / tex->width(), u1 = rect_.maxX() / tex->width();
    // For a 100x50 texture and a rectangle at (20, 10) sized 30x20, u runs 0.2 to 0.5 and v 0.2 to
    // 0.6; the bottom corners take 0.6.
    float v0 = rect_.minY() / tex->height(), v1 = rect_.maxY() / tex->height();
    // Swapping coordinates mirrors the image inside the same quad, so position and anchor don't
    // move.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    const Vec2 bl = world.apply({0, 0}), br = world.apply({s.width, 0});
    const Vec2 tr = world.apply({s.width, s.height}), tl = world.apply({0, s.height});
    Vertex v[4] = {{bl.x, bl.y, col, u0, v1}, {br.x, br.y, col, u1, v1}, {tr.x, tr.y, col, u1, v0},
                   {tl.x, tl.y, col, u0, v0}};
    // Two triangles sharing the bottom-left to top-right diagonal.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(tex, v, 4, idx, 6, blend_);
}

std::string Sprite::describe() const { return "Sprite(" + getName() + ", " + file_ + ")"; }

}  // namespace engine
