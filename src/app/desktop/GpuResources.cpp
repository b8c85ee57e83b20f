/*
 * Turns the engine's meshes, textures and render textures into GL objects and keeps them for later
 * draws. Meshes and render textures are cached by address together with a weak owner, which tells
 * a new object at a reused address from the old one; image files are cached by path. Collect drops
 * entries whose owner is gone, while file textures and the white texture stay until Release.
 * Making and freeing both need the loaded GL functions and a current context, so Release has to
 * run before the context goes. Shader programs built here use the attribute locations that Fill
 * writes to.
 */
#include "app/desktop/GpuResources.h"

#include <vector>

#include "platform/core/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

using platform::Debug;
using platform::Mesh;

namespace carpark::desktop {
namespace {

// Returns 0 on failure, which GL never gives to a real shader, with the driver's log in `error`.
// On success the caller owns the shader and has to delete it.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = gl::CreateShader(kind);
    gl::ShaderSource(s, 1, &source, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// FNV-1a over the mesh data: tells a changed mesh from one drawn as before.
uint64_t HashMesh(const Mesh& m) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    // The counts go in first so that the same bytes divided differently between the arrays give a
    // different hash.
    const size_t sizes[3] = {m.vertices.size(), m.normals.size(), m.triangles.size()};
    mix(sizes, sizeof sizes);
    mix(m.vertices.data(), m.vertices.size() * sizeof(platform::Vector3));
    mix(m.normals.data(), m.normals.size() * sizeof(platform::Vector3));
    mix(m.uv.data(), m.uv.size() * sizeof(platform::Vector2));
    mix(m.triangles.data(), m.triangles.size() * sizeof(int));
    return h;
}

// Interleaves the mesh into 8 floats per vertex and uploads it over what the buffers held before.
// A vertex without a normal gets one pointing up, and one without a uv gets (0, 0), so shorter
// arrays are never read past their end.
void Fill(GpuResources::MeshBuffers& b, const Mesh& m) {
    std::vector<float> data;
    data.reserve(m.vertices.size() * 8);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const platform::Vector3 p = m.vertices[i];
        const platform::Vector3 n =
            i < m.normals.size() ? m.normals[i] : platform::Vector3(0, 1, 0);
        const platform::Vector2 t = i < m.uv.size() ? m.uv[i] : platform::Vector2(0, 0);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    std::vector<GLuint> indices;
    indices.reserve(m.triangles.size());
    // An index outside the vertex array would make the GPU read beyond the buffer, so it is left
    // out.
    for (int i : m.triangles)
        if (i >= 0 && static_cast<size_t>(i) < m.vertices.size())
            indices.push_back(static_cast<GLuint>(i));
    // Keeps whole triangles only: 7 indices become 7 / 3 * 3 = 6.
    indices.resize(indices.size() / 3 * 3);
    // The vertex array records the element buffer and the attribute layout bound from here on, so
    // it has to be bound first.
    gl::BindVertexArray(b.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                   data.data(), b.fixed ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                   b.fixed ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    // A vertex takes 32 bytes: position at byte 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that a later element buffer binding elsewhere doesn't change this mesh's vertex
    // array.
    gl::BindVertexArray(0);
    b.indexCount = static_cast<GLsizei>(indices.size());
}

}  // namespace

bool ShaderProgram::Build(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        gl::DeleteShader(v);
        return false;
    }
    program_ = gl::CreateProgram();
    gl::AttachShader(program_, v);
    gl::AttachShader(program_, f);
    // Locations take effect at linking, so they are bound before it, and they must match the ones
    // in Fill. Names a shader doesn't declare are ignored, which lets aNormal and aLocal share
    // location 1 as long as a shader uses just one of them.
    gl::BindAttribLocation(program_, 0, "aPosition");
    gl::BindAttribLocation(program_, 1, "aNormal");
    gl::BindAttribLocation(program_, 1, "aLocal");
    gl::BindAttribLocation(program_, 2, "aUv");
    gl::LinkProgram(program_);
    // The linked program no longer needs the shaders; GL frees them fully once the program they
    // are attached to is deleted.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        Release();
        return false;
    }
    return true;
}

// Asks GL once per name and remembers the answer. An unknown name gives -1, which is remembered
// too, and GL ignores values set at -1.
GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = gl::GetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

void ShaderProgram::Release() {
    if (program_) gl::DeleteProgram(program_);
    program_ = 0;
    // Locations belong to one linked program, so they must not outlive it.
    uniforms_.clear();
}

// Returns null when there is nothing to draw. A mesh is uploaded on first use, then hashed at most
// once per frame number however many times it is drawn, and uploaded again only if the hash
// changed. A change made after that frame's check shows up at the next one.
const GpuResources::MeshBuffers* GpuResources::MeshOf(const std::shared_ptr<Mesh>& mesh,
                                                      int frame) {
    if (!mesh || mesh->triangles.empty() || mesh->vertices.empty()) return nullptr;
    auto [it, fresh] = meshes_.try_emplace(mesh.get());
    MeshBuffers& b = it->second;
    if (!fresh && b.owner.lock() != mesh) {
        // Another mesh now lives at the old one's address.
        gl::DeleteVertexArrays(1, &b.vao);
        gl::DeleteBuffers(1, &b.vbo);
        gl::DeleteBuffers(1, &b.ebo);
        b = MeshBuffers{};
        fresh = true;
    }
    if (fresh) {
        b.owner = mesh;
        // Only the shared instance of a primitive counts as fixed and skips the hashing, so
        // changes to its data after the upload are not picked up. Another mesh carrying the same
        // primitive tag is still checked.
        b.fixed = mesh->primitive && Mesh::Primitive(*mesh->primitive) == mesh;
        gl::GenVertexArrays(1, &b.vao);
        gl::GenBuffers(1, &b.vbo);
        gl::GenBuffers(1, &b.ebo);
        b.hash = HashMesh(*mesh);
        b.checkedFrame = frame;
        Fill(b, *mesh);
    } else if (!b.fixed && b.checkedFrame != frame) {
        b.checkedFrame = frame;
        const uint64_t h = HashMesh(*mesh);
        if (h != b.hash) {
            b.hash = h;
            Fill(b, *mesh);
        }
    }
    // Dropping bad indices in Fill can leave none, and such a mesh is not drawn.
    return b.indexCount > 0 ? &b : nullptr;
}

// Expects 4 bytes per pixel and width * height pixels; the caller owns the returned texture, which
// is left bound.
GLuint GpuResources::Upload(const RgbaImage& image, bool smooth, bool repeat) {
    GLuint t = 0;
    gl::GenTextures(1, &t);
    gl::BindTexture(GL_TEXTURE_2D, t);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one; the image's first row is the top.
    std::vector<uint8_t> flipped(image.pixels.size());
    // In an image 3 rows high, row 0 is copied to row 2, row 1 stays and row 2 goes to row 0.
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.pixels[static_cast<size_t>(y) * row], row,
                    &flipped[static_cast<size_t>(image.height - 1 - y) * row]);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, flipped.data());
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so the filter has to
    // be set for the texture to be usable.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return t;
}

// One white pixel, made on first use, gives white at any uv; the cache owns it.
GLuint GpuResources::WhiteTexture() {
    if (!white_) {
        RgbaImage px;
        px.width = px.height = 1;
        px.pixels = {255, 255, 255, 255};
        white_ = Upload(px, false, true);
    }
    return white_;
}

// Returns 0 when there is no image to show. A render texture is only looked up here, so it gives 0
// until TargetOf has made its target.
GLuint GpuResources::TextureOf(const platform::Texture* texture) {
    if (!texture) return 0;
    if (const auto* rt = dynamic_cast<const platform::RenderTexture*>(texture)) {
        auto it = targets_.find(rt);
        return it == targets_.end() || it->second.owner.lock().get() != rt ? 0 : it->second.color;
    }
    const auto* t2 = dynamic_cast<const platform::Texture2D*>(texture);
    if (!t2 || t2->sourceFile.empty()) return 0;
    auto it = files_.find(t2->sourceFile);
    if (it != files_.end()) return it->second;
    RgbaImage image;
    std::string error;
    GLuint id = 0;
    // The length test keeps size() - 4 from wrapping below zero. The ending is matched
    // case-sensitively, and a file with another ending is remembered as 0 without a warning.
    if (t2->sourceFile.size() > 4 &&
        t2->sourceFile.compare(t2->sourceFile.size() - 4, 4, ".png") == 0) {
        if (PngFile::Read(t2->sourceFile, image, error))
            id = Upload(image, t2->filterMode != platform::FilterMode::Point,
                        t2->wrapMode == platform::TextureWrapMode::Repeat);
        else
            Debug::LogWarning("desktop: " + error);
    }
    files_.emplace(t2->sourceFile, id);  // a failed file is not read again
    return id;
}

// Replaces whatever `t` held, its owner included. On success the new frame buffer stays bound and
// its contents are undefined until cleared or drawn; on failure nothing is kept.
bool GpuResources::MakeTarget(RenderTarget& t, int width, int height, std::string& error) {
    FreeTarget(t);
    t.width = width;
    t.height = height;
    gl::GenFramebuffers(1, &t.fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl::GenTextures(1, &t.color);
    gl::BindTexture(GL_TEXTURE_2D, t.color);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    gl::GenRenderbuffers(1, &t.depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    // Depth and stencil share one buffer, attached as a pair below.
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                t.depth);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "frame buffer incomplete (" + std::to_string(status) + ")";
        FreeTarget(t);
        return false;
    }
    return true;
}

void GpuResources::FreeTarget(RenderTarget& t) {
    if (t.fbo) gl::DeleteFramebuffers(1, &t.fbo);
    if (t.color) gl::DeleteTextures(1, &t.color);
    if (t.depth) gl::DeleteRenderbuffers(1, &t.depth);
    // Resetting the names makes a second call do nothing.
    t = RenderTarget{};
}

const GpuResources::RenderTarget* GpuResources::TargetOf(
    const std::shared_ptr<platform::RenderTexture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return nullptr;
    RenderTarget& t = targets_[texture.get()];
    // A texture made where a freed one was is a new one (mirrors make theirs afresh).
    const bool same = t.owner.lock() == texture;
    // A target is reused only for the same object at the same size; a resized texture gets a new
    // one.
    if (same && t.fbo && t.width == texture->width && t.height == texture->height) return &t;
    std::string error;
    if (!MakeTarget(t, texture->width, texture->height, error)) {
        Debug::LogWarning("desktop: render texture " + texture->name + ": " + error);
        targets_.erase(texture.get());
        return nullptr;
    }
    // Set after MakeTarget, which clears the owner along with the rest.
    t.owner = texture;
    return &t;
}

// Expired owners mean the engine has let go of the object, so its GL side can go too.
void GpuResources::Collect() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            FreeTarget(it->second);
            // erase gives the next entry, so the loop steps forward by itself only when it keeps
            // one.
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            gl::DeleteVertexArrays(1, &it->second.vao);
            gl::DeleteBuffers(1, &it->second.vbo);
            gl::DeleteBuffers(1, &it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Leaves the caches empty and the white texture at 0, so a later request makes its objects anew.
void GpuResources::Release() {
    for (auto& [m, b] : meshes_) {
        gl::DeleteVertexArrays(1, &b.vao);
        gl::DeleteBuffers(1, &b.vbo);
        gl::DeleteBuffers(1, &b.ebo);
    }
    meshes_.clear();
    for (auto& [f, t] : files_)
        if (t) gl::DeleteTextures(1, &t);
    files_.clear();
    for (auto& [r, t] : targets_) FreeTarget(t);
    targets_.clear();
    if (white_) gl::DeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace carpark::desktop
