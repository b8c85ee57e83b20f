#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Skybox.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace carpark::desktop {
namespace {

constexpr int kMaxDirectional = 4;
constexpr int kMaxLocal = 8;
constexpr float kShadowAlpha = 0.45f;
constexpr float kShadowLift = 0.02f;  // above the ground it lies on

// Lighting and fog are worked out per vertex: the primitives are small and
// a software rasteriser spends its time per pixel. The quality level's pixel
// lights are the exception: the first uPixelLights point and spot lights are
// worked out per pixel (a spot's cone then shows on a large floor), the
// rest per vertex. Those programs are built apart, so that passes without
// pixel lights (every level so far) pay nothing for them.
const char* kLocalLights = R"(
uniform int uLocalCount;
uniform vec3 uLocalPos[8];
uniform vec3 uLocalColor[8];
uniform float uLocalRange[8];
uniform vec3 uLocalDir[8];
uniform float uLocalCos[8];
vec3 LocalLight(int i, vec3 p, vec3 n) {
    vec3 d = uLocalPos[i] - p;
    float dist = max(length(d), 1e-4);
    vec3 l = d / dist;
    float att = clamp(1.0 - dist / uLocalRange[i], 0.0, 1.0);
    att *= att;
    if (dot(-l, uLocalDir[i]) < uLocalCos[i]) att = 0.0;
    return uLocalColor[i] * max(dot(n, l), 0.0) * att;
}
)";

const char* kVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvST;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uDirCount;
uniform vec3 uDirDir[4];
uniform vec3 uDirColor[4];
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform int uPixelLights;
out vec3 vLight;
out float vFog;
out vec2 vUv;
#if defined(PIXEL_LIGHTS)
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    vUv = aUv * uUvST.xy + uUvST.zw;
    vec3 light = vec3(1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    if (uLit == 1) {
        light = uAmbient;
        for (int i = 0; i < uDirCount; ++i) light += uDirColor[i] * max(dot(n, -uDirDir[i]), 0.0);
        for (int i = uPixelLights; i < uLocalCount; ++i) light += LocalLight(i, w.xyz, n);
    }
    vLight = light;
#if defined(PIXEL_LIGHTS)
    vWorld = w.xyz;
    vNormal = n;
#endif
    float f = 1.0;
    if (uFogMode != 0) {
        float z = length(w.xyz - uCameraPos);
        if (uFogMode == 1) f = (uFogParams.z - z) / max(uFogParams.z - uFogParams.y, 1e-4);
        else if (uFogMode == 2) f = exp(-uFogParams.x * z);
        else f = exp(-(uFogParams.x * z) * (uFogParams.x * z));
    }
    vFog = clamp(f, 0.0, 1.0);
    gl_Position = uViewProj * w;
}
)";

// Built twice, with and without the texture fetch: most surfaces here are
// plain colours, and a fetch costs a software rasteriser on every pixel.
const char* kFragmentHead = "#version 330 core\n";  // heads both stages
const char* kFragment = R"(
in vec3 vLight;
in float vFog;
in vec2 vUv;
#if defined(PIXEL_LIGHTS)
in vec3 vWorld;
in vec3 vNormal;
uniform int uLit;
uniform int uPixelLights;
#endif
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform vec4 uViewport;
void main() {
#if defined(MIRROR)
    // A planar mirror: its reflection was drawn with this pass's projection,
    // so the pixel's own place on the screen is its place in the picture.
    vec4 base = texture(uTex, (gl_FragCoord.xy - uViewport.xy) / uViewport.zw) * uColor;
#elif defined(TEXTURED)
    vec4 base = texture(uTex, vUv) * uColor;
#else
    vec4 base = uColor;
#endif
    vec3 light = vLight;
#if defined(PIXEL_LIGHTS)
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        for (int i = 0; i < uPixelLights; ++i) light += LocalLight(i, vWorld, n);
    }
#endif
    vec3 c = base.rgb * light + uEmission;
    fragColor = vec4(mix(uFogColor, c, vFog), base.a);
}
)";

bool IsTransparent(const Material* m) {
    if (!m) return false;
    if (m->renderQueue >= 2500) return true;
    const std::string& s = m->shader;
    return s.find("Transparent") != std::string::npos || s.find("Fade") != std::string::npos ||
           s.find("Sprites") != std::string::npos;
}

bool IsUnlit(const Material* m) {
    return m &&
           (m->shader.rfind("Unlit", 0) == 0 || m->shader.find("Sprites") != std::string::npos ||
            m->shader.find("Skybox") != std::string::npos);
}

Color SkyColor(const Camera& camera) {
    std::shared_ptr<Material> sky = RenderSettings::skybox;
    if (auto* s = camera.GetComponent<Skybox>(); s && s->enabled() && s->material)
        sky = s->material;
    if (sky) {
        for (const char* p : {"_Tint", "_SkyTint", "_Color"})
            if (sky->HasProperty(p)) return sky->GetColor(p);
    }
    return Color(0.53f, 0.68f, 0.86f, 1.0f);
}

float Determinant3(const Matrix4x4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

bool SceneRenderer::Init(GpuResources* gpu, std::string& error) {
    gpu_ = gpu;
    const auto build = [&](ShaderProgram& p, const char* defines) {
        const std::string head = std::string(kFragmentHead) + defines + kLocalLights;
        return p.Build((head + kVertex).c_str(), (head + kFragment).c_str(), error);
    };
    return build(plain_, "") && build(textured_, "#define TEXTURED\n") &&
           build(mirror_, "#define MIRROR\n") && build(pixelLit_, "#define PIXEL_LIGHTS\n") &&
           build(pixelLitTextured_, "#define PIXEL_LIGHTS\n#define TEXTURED\n");
}

void SceneRenderer::Release() {
    plain_.Release();
    textured_.Release();
    mirror_.Release();
    pixelLit_.Release();
    pixelLitTextured_.Release();
}

void SceneRenderer::SetMainTarget(GLuint fbo, int width, int height) {
    mainFbo_ = fbo;
    mainWidth_ = width;
    mainHeight_ = height;
    mainCleared_ = false;
}

void SceneRenderer::ClearMainTargetOnce() {
    if (mainCleared_) return;
    mainCleared_ = true;
    gl::BindFramebuffer(GL_FRAMEBUFFER, mainFbo_);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mainWidth_, mainHeight_);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SceneRenderer::GatherFrame(Camera& camera) {
    Frame& f = frame;
    f = Frame{};
    f.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Color amb = RenderSettings::ambientLight;
    const float ai = RenderSettings::ambientIntensity;
    f.ambient = Vector3(amb.r * ai, amb.g * ai, amb.b * ai);
    for (const Light* l : Light::allLights()) {
        if (l->intensity <= 0.0f || (camera.cullingMask & (1 << l->gameObject()->layer)) == 0)
            continue;
        const Transform* t = l->transform();
        const Vector3 fw = t->forward();
        const float k = l->intensity;
        if (l->type == LightType::Directional) {
            if (f.dirCount == kMaxDirectional) continue;
            const int i = f.dirCount++;
            f.dirDir[i * 3] = fw.x, f.dirDir[i * 3 + 1] = fw.y, f.dirDir[i * 3 + 2] = fw.z;
            f.dirColor[i * 3] = l->color.r * k, f.dirColor[i * 3 + 1] = l->color.g * k;
            f.dirColor[i * 3 + 2] = l->color.b * k;
            if (!f.shadowLight && l->shadows != LightShadows::None) {
                f.shadowLight = true;
                f.shadowDir = fw;
            }
        } else if (l->type == LightType::Point || l->type == LightType::Spot) {
            if (f.localCount == kMaxLocal) continue;
            const int i = f.localCount++;
            const Vector3 p = t->position();
            f.pos[i * 3] = p.x, f.pos[i * 3 + 1] = p.y, f.pos[i * 3 + 2] = p.z;
            f.col[i * 3] = l->color.r * k, f.col[i * 3 + 1] = l->color.g * k,
                      f.col[i * 3 + 2] = l->color.b * k;
            f.dir[i * 3] = fw.x, f.dir[i * 3 + 1] = fw.y, f.dir[i * 3 + 2] = fw.z;
            f.range[i] = std::max(l->range, 0.01f);
            f.cosines[i] =
                l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
        }
    }
    f.cameraPos = camera.transform()->position();
    f.pixelLights = std::clamp(QualitySettings::pixelLightCount, 0, f.localCount);
    if (RenderSettings::fog) f.fogMode = static_cast<int>(RenderSettings::fogMode);
}

void SceneRenderer::UploadFrame(ShaderProgram& program) {
    const Frame& f = frame;
    gl::UniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, &f.viewProj.m[0][0]);
    gl::Uniform1i(program.Uniform("uTex"), 0);
    gl::Uniform3f(program.Uniform("uAmbient"), f.ambient.x, f.ambient.y, f.ambient.z);
    gl::Uniform1i(program.Uniform("uDirCount"), f.dirCount);
    gl::Uniform3fv(program.Uniform("uDirDir"), kMaxDirectional, f.dirDir);
    gl::Uniform3fv(program.Uniform("uDirColor"), kMaxDirectional, f.dirColor);
    gl::Uniform1i(program.Uniform("uLocalCount"), f.localCount);
    gl::Uniform1i(program.Uniform("uPixelLights"), f.pixelLights);
    gl::Uniform3fv(program.Uniform("uLocalPos"), kMaxLocal, f.pos);
    gl::Uniform3fv(program.Uniform("uLocalColor"), kMaxLocal, f.col);
    gl::Uniform3fv(program.Uniform("uLocalDir"), kMaxLocal, f.dir);
    gl::Uniform1fv(program.Uniform("uLocalRange"), kMaxLocal, f.range);
    gl::Uniform1fv(program.Uniform("uLocalCos"), kMaxLocal, f.cosines);
    gl::Uniform3f(program.Uniform("uCameraPos"), f.cameraPos.x, f.cameraPos.y, f.cameraPos.z);
    gl::Uniform1i(program.Uniform("uFogMode"), f.fogMode);
    const Color fc = RenderSettings::fogColor;
    gl::Uniform3f(program.Uniform("uFogColor"), fc.r, fc.g, fc.b);
    gl::Uniform3f(program.Uniform("uFogParams"), RenderSettings::fogDensity,
                  RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    gl::Uniform4f(program.Uniform("uViewport"), f.viewport.x, f.viewport.y, f.viewport.z,
                  f.viewport.w);
}

ShaderProgram& SceneRenderer::Bind(ShaderProgram& program) {
    if (&program != current_) {
        program.Use();
        current_ = &program;
    }
    // A program gets the pass's camera, lights and fog when it is first used in it.
    if (program.pass != passSerial_) {
        program.pass = passSerial_;
        UploadFrame(program);
    }
    return program;
}

void SceneRenderer::SetCullFace(int mode) {
    if (mode == cullState_) return;
    cullState_ = mode;
    if (mode == 0) {
        gl::Disable(GL_CULL_FACE);
        return;
    }
    gl::Enable(GL_CULL_FACE);
    gl::FrontFace(mode == 1 ? GL_CW : GL_CCW);
}

void SceneRenderer::DrawOne(const Draw& d) {
    const bool pixelLit = d.lit && frame.pixelLights > 0;
    ShaderProgram& program = Bind(d.mirror    ? mirror_
                                  : pixelLit  ? (d.texture ? pixelLitTextured_ : pixelLit_)
                                  : d.texture ? textured_
                                              : plain_);
    gl::UniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, &d.model.m[0][0]);
    const Matrix4x4 inv = d.model.inverse().transpose();
    const float nm[9] = {inv.at(0, 0), inv.at(1, 0), inv.at(2, 0), inv.at(0, 1), inv.at(1, 1),
                         inv.at(2, 1), inv.at(0, 2), inv.at(1, 2), inv.at(2, 2)};
    gl::UniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, nm);
    gl::Uniform4f(program.Uniform("uUvST"), d.uvST.x, d.uvST.y, d.uvST.z, d.uvST.w);
    gl::Uniform4f(program.Uniform("uColor"), d.color.r, d.color.g, d.color.b, d.color.a);
    gl::Uniform3f(program.Uniform("uEmission"), d.emission.x, d.emission.y, d.emission.z);
    gl::Uniform1i(program.Uniform("uLit"), d.lit ? 1 : 0);
    if (d.texture) gl::BindTexture(GL_TEXTURE_2D, d.texture);
    if (d.twoSided) {
        SetCullFace(0);
    } else {
        // Clockwise fronts; a mirrored model (negative scale) or a mirror
        // pass turns them round.
        const bool flip = (Determinant3(d.model) < 0.0f) != platform::GL::invertCulling;
        SetCullFace(flip ? 2 : 1);
    }
    gl::BindVertexArray(d.mesh->vao);
    gl::DrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += d.mesh->indexCount / 3;
}

// Each moving body's parts flattened along the shadow light onto the ground
// under the body (the lowest point of its parts), as one dark see-through
// shape: the stencil lets every pixel darken once where parts overlap.
void SceneRenderer::DrawShadows(const std::vector<Draw>& opaque) {
    const Vector3 l = frame.shadowDir;
    if (l.y > -0.1f) return;  // a light along the ground casts no usable shadow
    std::vector<std::pair<const Rigidbody*, float>>& ground = shadowGround_;
    ground.clear();
    for (const Draw& d : opaque) {
        if (!d.body || d.distance > QualitySettings::shadowDistance) continue;
        auto it = std::find_if(ground.begin(), ground.end(),
                               [&](const auto& g) { return g.first == d.body; });
        if (it == ground.end())
            ground.emplace_back(d.body, d.bottom);
        else
            it->second = std::min(it->second, d.bottom);
    }
    if (ground.empty()) return;
    ShaderProgram& program = Bind(plain_);
    gl::Uniform1i(program.Uniform("uLit"), 0);
    gl::Uniform4f(program.Uniform("uColor"), 0.0f, 0.0f, 0.0f, kShadowAlpha);
    gl::Uniform3f(program.Uniform("uEmission"), 0.0f, 0.0f, 0.0f);
    gl::Uniform4f(program.Uniform("uUvST"), 1.0f, 1.0f, 0.0f, 0.0f);
    SetCullFace(0);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(-1.0f, -1.0f);
    gl::Enable(GL_STENCIL_TEST);
    gl::StencilFunc(GL_EQUAL, 0, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    const float sx = -l.x / l.y, sz = -l.z / l.y;
    for (const Draw& d : opaque) {
        if (!d.body || d.distance > QualitySettings::shadowDistance) continue;
        const float h = std::find_if(ground.begin(), ground.end(), [&](const auto& g) {
                            return g.first == d.body;
                        })->second + kShadowLift;
        // p' = p - l (p.y - h) / l.y: onto the plane y = h along the light.
        Matrix4x4 flat;
        flat.at(0, 1) = sx, flat.at(0, 3) = -sx * h;
        flat.at(1, 1) = 0.0f, flat.at(1, 3) = h;
        flat.at(2, 1) = sz, flat.at(2, 3) = -sz * h;
        const Matrix4x4 model = flat * d.model;
        gl::UniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, &model.m[0][0]);
        gl::BindVertexArray(d.mesh->vao);
        gl::DrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.shadowCalls;
        stats_.triangles += d.mesh->indexCount / 3;
    }
    gl::Disable(GL_STENCIL_TEST);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

void SceneRenderer::Render(Camera& camera, const std::vector<Renderer*>& visible) {
    ++stats_.cameras;
    frame_ = Time::frameCount;
    GLuint fbo = mainFbo_;
    if (camera.targetTexture) {
        const GpuResources::RenderTarget* t = gpu_->TargetOf(camera.targetTexture);
        if (!t) return;
        fbo = t->fbo;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo);
    const Rect px = camera.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(px.x)),
                y = static_cast<GLint>(std::lround(px.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(px.width)),
                  h = static_cast<GLsizei>(std::lround(px.height));
    if (w <= 0 || h <= 0) return;
    if (fbo == mainFbo_ && !mainCleared_) {
        // A camera that clears all of the frame itself needs no clear before.
        const bool clears = camera.clearFlags == CameraClearFlags::Skybox ||
                            camera.clearFlags == CameraClearFlags::SolidColor;
        if (clears && x <= 0 && y <= 0 && x + w >= mainWidth_ && y + h >= mainHeight_)
            mainCleared_ = true;
        else
            ClearMainTargetOnce();
    }
    gl::Viewport(x, y, w, h);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
    gl::DepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox: {
            const Color c = SkyColor(camera);
            gl::ClearColor(c.r, c.g, c.b, 1.0f);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            gl::ClearColor(c.r, c.g, c.b, c.a);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            gl::Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const Vector3 eye = camera.transform()->position();
    const std::shared_ptr<Mesh> quad = Mesh::Primitive(PrimitiveType::Quad);
    const std::shared_ptr<Mesh> cube = Mesh::Primitive(PrimitiveType::Cube);
    std::vector<Draw>& opaque = opaque_;
    std::vector<Draw>& transparent = transparent_;
    opaque.clear();
    transparent.clear();
    // Moving bodies cast shadows when the level and a light ask for them; a
    // pass into a texture (a mirror's) draws none.
    const bool shadows = QualitySettings::shadows != ShadowQuality::Disable &&
                         QualitySettings::shadowDistance > 0.0f && !camera.targetTexture;
    for (Renderer* r : visible) {
        Draw d;
        d.sortingOrder = r->sortingOrder;
        const Matrix4x4 world = r->transform()->localToWorldMatrix();
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            const Sprite* s = sr->sprite.get();
            if (!s || s->pixelsPerUnit <= 0.0f) continue;
            d.mesh = gpu_->MeshOf(quad, frame_);
            if (!d.mesh) continue;
            const Vector2 size = s->size();
            const Vector2 pivot(s->rect.width > 0 ? s->pivot.x / s->rect.width : 0.5f,
                                s->rect.height > 0 ? s->pivot.y / s->rect.height : 0.5f);
            const Vector3 centre((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
            const Vector3 scale(size.x * (sr->flipX ? -1.0f : 1.0f),
                                size.y * (sr->flipY ? -1.0f : 1.0f), 1.0f);
            d.model = world * Matrix4x4::TRS(centre, Quaternion::identity(), scale);
            d.color = sr->color;
            if (auto m = sr->sharedMaterial()) {
                const Color mc = m->color();
                d.color =
                    Color(d.color.r * mc.r, d.color.g * mc.g, d.color.b * mc.b, d.color.a * mc.a);
            }
            d.texture = gpu_->TextureOf(s->texture.get());
            if (s->texture && s->texture->width > 0 && s->texture->height > 0) {
                const float tw = static_cast<float>(s->texture->width),
                            th = static_cast<float>(s->texture->height);
                d.uvST = Vector4(s->rect.width / tw, s->rect.height / th, s->rect.x / tw,
                                 s->rect.y / th);
            }
            d.lit = false;
            d.twoSided = true;
            d.transparent = true;
        } else if (dynamic_cast<MeshRenderer*>(r)) {
            auto* filter = r->GetComponent<MeshFilter>();
            if (!filter || !filter->mesh) continue;
            const std::shared_ptr<Mesh>& mesh = filter->mesh;
            d.mesh = gpu_->MeshOf(mesh, frame_);
            d.model = world;
            if (!d.mesh) {
                // A mesh known only by its box: drawn as that box.
                const Bounds& b = mesh->bounds;
                if (b.extents.x <= 0 && b.extents.y <= 0 && b.extents.z <= 0) continue;
                d.mesh = gpu_->MeshOf(cube, frame_);
                if (!d.mesh) continue;
                d.model =
                    world * Matrix4x4::TRS(b.center, Quaternion::identity(), b.extents * 2.0f);
            }
            const Material* m = r->materials.empty() ? nullptr : r->materials[0].get();
            d.color = m ? m->color() : Color(0.8f, 0.8f, 0.8f, 1.0f);
            if (m) {
                const Color e = m->GetColor("_EmissionColor");
                const float k = m->GetFloat("_Intensity") * 0.25f;
                d.emission = Vector3(e.r + d.color.r * k, e.g + d.color.g * k, e.b + d.color.b * k);
                d.texture = gpu_->TextureOf(m->mainTexture().get());
                if (m->HasProperty("_ReflectionTex"))
                    if (GLuint refl = gpu_->TextureOf(m->GetTexture("_ReflectionTex").get())) {
                        d.texture = refl;
                        d.mirror = true;
                    }
                if (m->HasProperty("_MainTex_ST")) {
                    const Vector4 st = m->GetVector("_MainTex_ST");
                    if (st.x != 0 || st.y != 0) d.uvST = st;
                }
            }
            d.lit = !IsUnlit(m) && !d.mirror;
            d.transparent = IsTransparent(m) || d.color.a < 0.999f;
            if (shadows && d.lit && !d.transparent && r->shadowCastingMode != ShadowCastingMode::Off) {
                d.body = r->GetComponentInParent<Rigidbody>();
                d.bottom = r->bounds().min().y;
            }
        } else {
            continue;
        }
        const Bounds& b = r->bounds();
        d.distance = (b.center - eye).magnitude();
        d.farthest = d.distance + b.extents.magnitude();
        (d.transparent ? transparent : opaque).push_back(d);
    }

    GatherFrame(camera);
    frame.viewport = Vector4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h));
    ++passSerial_;
    current_ = nullptr;
    cullState_ = -1;
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::CullFace(GL_BACK);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    // Near to far by the farthest reach of each box: what is hidden fails the
    // depth test before it is shaded, and the ground and other big things
    // that everything else stands on come last.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Draw& a, const Draw& b) { return a.farthest < b.farthest; });
    for (const Draw& d : opaque) DrawOne(d);
    if (shadows && frame.shadowLight) DrawShadows(opaque);

    std::stable_sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    for (const Draw& d : transparent) DrawOne(d);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    if (fbo != mainFbo_) gl::BindFramebuffer(GL_FRAMEBUFFER, mainFbo_);
}

}  // namespace carpark::desktop
