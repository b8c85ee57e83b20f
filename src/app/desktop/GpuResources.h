// What the GPU holds for the engine's assets: vertex buffers per mesh,
// textures per image file, frame buffers per render texture, and small
// shader programs. Keyed by the assets the game owns; a mesh whose contents
// change (skid marks) is uploaded again, one that is gone is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/desktop/GLApi.h"
#include "app/desktop/PngFile.h"

namespace platform {
class Mesh;
class Texture;
class RenderTexture;
}  // namespace platform

namespace carpark::desktop {

// A linked program with its uniform locations looked up once by name.
class ShaderProgram {
public:
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { gl::UseProgram(program_); }
    GLint Uniform(const char* name);
    void Release();
    GLuint id() const { return program_; }
    int pass = -1;  // the scene pass whose shared uniforms it holds

private:
    GLuint program_ = 0;
    std::map<std::string, GLint> uniforms_;
};

class GpuResources {
public:
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        std::weak_ptr<platform::Mesh> owner;
        uint64_t hash = 0;
        bool fixed = false;  // a built-in primitive: never changes
        int checkedFrame = -1;
    };
    struct RenderTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        std::weak_ptr<platform::RenderTexture> owner;  // freed once it is gone
    };

    // Buffers of the mesh as it is now; null when it has no triangles.
    const MeshBuffers* MeshOf(const std::shared_ptr<platform::Mesh>& mesh, int frame);
    // The GL texture of an image (a Texture2D by its source file, or a
    // render texture's colour); 0 when it has no pixels here.
    GLuint TextureOf(const platform::Texture* texture);
    // One white pixel, for untextured draws.
    GLuint WhiteTexture();
    static GLuint Upload(const RgbaImage& image, bool smooth, bool repeat);
    // The frame buffer a camera draws into for this render texture (made or
    // resized to the texture's size on demand).
    const RenderTarget* TargetOf(const std::shared_ptr<platform::RenderTexture>& texture);
    static bool MakeTarget(RenderTarget& t, int width, int height, std::string& error);
    static void FreeTarget(RenderTarget& t);

    // Drops buffers of meshes and frame buffers of render textures that no longer exist.
    void Collect();
    void Release();

private:
    std::unordered_map<const platform::Mesh*, MeshBuffers> meshes_;
    std::unordered_map<std::string, GLuint> files_;  // by source file
    std::unordered_map<const platform::RenderTexture*, RenderTarget> targets_;
    GLuint white_ = 0;
};

}  // namespace carpark::desktop
