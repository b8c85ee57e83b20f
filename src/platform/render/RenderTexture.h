// A texture cameras draw into. Create/Release stand for the GPU surface; the
// desktop renderer allocates it while IsCreated() and draws every camera whose
// targetTexture it is. A camera creates its target on first use.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace platform {

class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    RenderTexture(int w, int h, int depthBits) : Texture(w, h), depth(depthBits) {}
    ~RenderTexture() override = default;

    int depth = 24;  // depth buffer bits: 0, 16 or 24
    int antiAliasing = 1;
    bool isPowerOfTwo = false;

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Frames a camera drew into it, and the frame of the last one.
    int updateCount() const { return updateCount_; }
    int lastUpdateFrame() const { return lastUpdateFrame_; }
    void MarkDrawn();

    // A stub resource {"width", "height", "depth"}; null with a log line.
    static std::shared_ptr<RenderTexture> LoadFile(const std::string& file);

private:
    bool created_ = false;
    int updateCount_ = 0;
    int lastUpdateFrame_ = -1;
};

}  // namespace platform
