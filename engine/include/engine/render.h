#pragma once
// What a node needs from a renderer. Positions are design points (y up); the
// backend maps them onto the window. Texture coordinates are in [0, 1].
#include <cstdint>

#include "engine/math.h"

namespace engine {

class Texture;

struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

enum class BlendMode { Normal, Additive };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame() {}
    // The game's own frame is drawn; what follows (the host's stand-in over every
    // scene) is no part of it. Photos are taken here.
    virtual void gameFrameDrawn() {}
    virtual void endFrame() {}
    // Triangles given by index triples into vertices; texture null means solid colour.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
};

}  // namespace engine
