/*
 * Draws what each camera sees with OpenGL: lit and fogged meshes, sprites, flattened shadows and
 * planar mirrors. Render turns the visible renderers into sorted Draw lists, gathers camera,
 * lights and fog into a Frame, and issues the draws. A camera with a target texture is only
 * recorded as a Kept pass, which is later drawn inside its mirror under a stencil mark or, when a
 * draw reads the picture, into the texture. Init must succeed before anything is drawn. Whenever
 * frame is replaced passSerial_ must change too, because programs take their shared uniforms once
 * per serial.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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

// The shader sources spell these two limits out as the array sizes 4 and 8, and UploadFrame sends
// that many entries from the Frame arrays, so all of these must change together.
constexpr int kMaxDirectional = 4;
constexpr int kMaxLocal = 8;
// Black at this opacity leaves the ground 1 - 0.45 = 55% of its colour.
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

// The vertex stage of every program here. It sums the local lights from index uPixelLights up and
// leaves the earlier ones to the fragment stage, so a lit draw needs a PIXEL_LIGHTS program
// whenever that count is above 0. uFogParams holds density, start and end. vFog is 1 for a clear
// view and 0 for full fog: in mode 1 with start 10 and end 50, a vertex 30 away gets (50 - 30) /
// 40 = 0.5.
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
// MIRROR is tested before TEXTURED, so it wins if both are defined. Emission is added after the
// light but before the fog, so fog hides it too, while alpha is left alone. For the mirror lookup,
// a pixel at x 500 in a viewport that starts at 100 and is 800 wide reads the picture at (500 -
// 100) / 800 = 0.5.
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

// Over a reflection drawn in place: the mirror's own colour multiplies it,
// its emission adds, and fog to the mirror's surface mixes in, as for a
// mirror that reads its picture from the texture (one blend, two outputs).
const char* kMirrorCover = R"(
in vec3 vLight;
in float vFog;
in vec2 vUv;
layout(location = 0, index = 0) out vec4 fragAdd;
layout(location = 0, index = 1) out vec4 fragScale;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
void main() {
    fragAdd = vec4(uFogColor * (1.0 - vFog) + uEmission * vFog, 0.0);
    fragScale = vec4(uColor.rgb * vFog, 1.0);
}
)";

// Marking replaces the whole stencil value and the cover pass zeroes it. That loses no shadow
// count, because mirrors drawn in place are opaque and DrawLists draws those before the shadows.
constexpr GLint kMirrorBit = 0x80;  // the shadows count in the low bits

// Decides by queue first and shader name second: queue 2450 with a plain shader name is opaque,
// 3000 is transparent whatever the name. No material counts as opaque; CollectDraws also treats a
// low alpha as transparent.
bool IsTransparent(const Material* m) {
    if (!m) return false;
    if (m->renderQueue >= 2500) return true;
    const std::string& s = m->shader;
    return s.find("Transparent") != std::string::npos || s.find("Fade") != std::string::npos ||
           s.find("Sprites") != std::string::npos;
}

// "Unlit" must begin the shader name, while the other two words may stand anywhere in it. No
// material counts as lit.
bool IsUnlit(const Material* m) {
    return m &&
           (m->shader.rfind("Unlit", 0) == 0 || m->shader.find("Sprites") != std::string::npos ||
            m->shader.find("Skybox") != std::string::npos);
}

// The sky is a single colour here, not a picture. An enabled Skybox on the camera goes before the
// global one, then the first of the three properties that the material has is used, and a pale
// blue stands in when there is none.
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

// Determinant of the upper left 3x3 part, of which DrawMesh uses the sign: scale (-1, 1, 1) gives
// -1 and turns the triangles round, while (-1, -1, 1) gives 1 and does not.
float Determinant3(const Matrix4x4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

// Where a world box lands in the viewport, in window pixels; none when a
// corner lies behind the eye (it may then cover anything).
std::optional<SceneRenderer::ScreenBox> SceneRenderer::OnScreen(const Matrix4x4& viewProj,
                                                                const Bounds& box) const {
    // Starts inside out, so that the first corner sets all four edges.
    ScreenBox out{1e30f, 1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the side on each axis: i = 5 is binary 101 and gives +x, -y,
        // +z.
        const Vector3 c(box.center.x + (i & 1 ? box.extents.x : -box.extents.x),
                        box.center.y + (i & 2 ? box.extents.y : -box.extents.y),
                        box.center.z + (i & 4 ? box.extents.z : -box.extents.z));
        const Vector4 p = viewProj * Vector4(c.x, c.y, c.z, 1.0f);
        // Dividing by a w of zero or less would throw the corner to a wrong place, so the callers
        // get none and treat the box as possibly visible everywhere.
        if (p.w <= 1e-4f) return std::nullopt;
        // From -1..1 to pixels: in a viewport at 100 that is 800 wide, 0.5 becomes 100 + 0.75 *
        // 800 = 700.
        const float x = static_cast<float>(viewX_) + (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(viewW_);
        const float y = static_cast<float>(viewY_) + (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(viewH_);
        out.x0 = std::min(out.x0, x), out.x1 = std::max(out.x1, x);
        out.y0 = std::min(out.y0, y), out.y1 = std::max(out.y1, y);
    }
    return out;
}

// Stores gpu without owning it, so it must outlive the drawing. The builds are chained with &&, so
// the first failure ends Init with the programs after it unbuilt.
bool SceneRenderer::Init(GpuResources* gpu, std::string& error) {
    gpu_ = gpu;
    const auto build = [&](ShaderProgram& p, const char* defines) {
        // GLSL wants the #version line before any other code, and the defines must precede the
        // source that tests them.
        const std::string head = std::string(kFragmentHead) + defines + kLocalLights;
        return p.Build((head + kVertex).c_str(), (head + kFragment).c_str(), error);
    };
    const std::string head = std::string(kFragmentHead) + kLocalLights;
    return build(plain_, "") && build(textured_, "#define TEXTURED\n") &&
           build(mirror_, "#define MIRROR\n") && build(pixelLit_, "#define PIXEL_LIGHTS\n") &&
           build(pixelLitTextured_, "#define PIXEL_LIGHTS\n#define TEXTURED\n") &&
           mirrorCover_.Build((head + kVertex).c_str(),
                              (std::string(kFragmentHead) + kMirrorCover).c_str(), error);
}

void SceneRenderer::Release() {
    plain_.Release();
    textured_.Release();
    mirror_.Release();
    pixelLit_.Release();
    pixelLitTextured_.Release();
    mirrorCover_.Release();
    // Kept draws point at mesh buffers held by GpuResources, so they must not be used once those
    // are released.
    kept_.clear();
}

void SceneRenderer::SetMainTarget(GLuint fbo, int width, int height) {
    mainFbo_ = fbo;
    mainWidth_ = width;
    mainHeight_ = height;
    // Makes the next frame camera, or ClearMainTargetOnce, clear the new target.
    mainCleared_ = false;
}

void SceneRenderer::ClearMainTargetOnce() {
    if (mainCleared_) return;
    mainCleared_ = true;
    gl::BindFramebuffer(GL_FRAMEBUFFER, mainFbo_);
    // glClear obeys the scissor box and the depth mask, whatever an earlier pass left there. With
    // the scissor still on, the parts of the window outside that box would keep their old picture.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, mainWidth_, mainHeight_);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void SceneRenderer::GatherFrame(Camera& camera, Frame& f) {
    f = Frame{};
    // Applied right to left: world to camera first, then the projection.
    f.viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Color amb = RenderSettings::ambientLight;
    const float ai = RenderSettings::ambientIntensity;
    f.ambient = Vector3(amb.r * ai, amb.g * ai, amb.b * ai);
    for (const Light* l : Light::allLights()) {
        // A light counts only for cameras whose mask holds its layer: layer 3 needs bit 1 << 3 =
        // 8.
        if (l->intensity <= 0.0f || (camera.cullingMask & (1 << l->gameObject()->layer)) == 0)
            continue;
        const Transform* t = l->transform();
        const Vector3 fw = t->forward();
        const float k = l->intensity;
        if (l->type == LightType::Directional) {
            // Lights past the limit are dropped in the order of allLights, but the loop goes on,
            // since local lights may still follow.
            if (f.dirCount == kMaxDirectional) continue;
            const int i = f.dirCount++;
            f.dirDir[i * 3] = fw.x, f.dirDir[i * 3 + 1] = fw.y, f.dirDir[i * 3 + 2] = fw.z;
            f.dirColor[i * 3] = l->color.r * k, f.dirColor[i * 3 + 1] = l->color.g * k;
            f.dirColor[i * 3 + 2] = l->color.b * k;
            // The first directional light that has shadows turned on, among those kept, is the one
            // that casts them.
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
            // LocalLight divides by the range, so it must stay above zero.
            f.range[i] = std::max(l->range, 0.01f);
            // A 60 degree spot stores cos(30) = 0.866. For a point light, -2 lies below any
            // cosine, so the cone test in the shader never cuts it off.
            f.cosines[i] =
                l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
        }
    }
    f.cameraPos = camera.transform()->position();
    // A quality setting of 4 with 2 local lights gives 2. These are the first entries of the
    // arrays, and the shaders split the work at this index.
    f.pixelLights = std::clamp(QualitySettings::pixelLightCount, 0, f.localCount);
    if (RenderSettings::fog) f.fogMode = static_cast<int>(RenderSettings::fogMode);
}

// Acts on the program in use, so Bind makes it current first. The light arrays are sent at full
// length, and the counts keep the shaders from reading unused slots.
void SceneRenderer::UploadFrame(ShaderProgram& program) {
    const Frame& f = frame;
    gl::UniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, &f.viewProj.m[0][0]);
    // Texture unit 0, the one BeginDraws makes active.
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

// Uniforms stay stored in their program, so going back and forth between two programs within a
// pass costs only the switch. The use must come before the upload, because GL sets uniforms on the
// current program.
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

// Mode 0 draws both sides, 1 takes clockwise triangles as fronts and 2 counter-clockwise ones. The
// last mode is remembered to save GL calls, so culling must not be changed elsewhere during a
// pass; BeginDraws sets -1, which forces the first call through.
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

void SceneRenderer::SetDrawUniforms(ShaderProgram& program, const Draw& d) {
    gl::UniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, &d.model.m[0][0]);
    // The inverse transpose keeps normals at right angles to a stretched surface: a model scaled
    // by 2 along x scales the normal's x by 0.5, and the shader then normalises it.
    const Matrix4x4 inv = d.model.inverse().transpose();
    // Written column by column, the order GL expects when it is told not to transpose.
    const float nm[9] = {inv.at(0, 0), inv.at(1, 0), inv.at(2, 0), inv.at(0, 1), inv.at(1, 1),
                         inv.at(2, 1), inv.at(0, 2), inv.at(1, 2), inv.at(2, 2)};
    gl::UniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, nm);
    gl::Uniform4f(program.Uniform("uUvST"), d.uvST.x, d.uvST.y, d.uvST.z, d.uvST.w);
    gl::Uniform4f(program.Uniform("uColor"), d.color.r, d.color.g, d.color.b, d.color.a);
    gl::Uniform3f(program.Uniform("uEmission"), d.emission.x, d.emission.y, d.emission.z);
    gl::Uniform1i(program.Uniform("uLit"), d.lit ? 1 : 0);
}

void SceneRenderer::DrawMesh(const Draw& d) {
    if (d.twoSided) {
        SetCullFace(0);
    } else {
        // Clockwise fronts; a mirrored model (negative scale) or a mirror
        // pass turns them round.
        const bool flip = (Determinant3(d.model) < 0.0f) != invertCulling_;
        // The two reversals cancel out: a negatively scaled model inside a mirror pass has
        // clockwise fronts again.
        SetCullFace(flip ? 2 : 1);
    }
    gl::BindVertexArray(d.mesh->vao);
    gl::DrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += d.mesh->indexCount / 3;
}

void SceneRenderer::DrawOne(const Draw& d) {
    if (d.reflection)
        if (Kept* k = KeptOf(d.reflection)) {
            DrawMirrorInFrame(d, *k);
            return;
        }
    const bool pixelLit = d.lit && frame.pixelLights > 0;
    // Mirror comes first because such draws are unlit and take their place in the picture from the
    // screen. The per-pixel programs are used only for lit draws in a pass that has pixel lights,
    // and the texture decides last.
    ShaderProgram& program = Bind(d.mirror    ? mirror_
                                  : pixelLit  ? (d.texture ? pixelLitTextured_ : pixelLit_)
                                  : d.texture ? textured_
                                              : plain_);
    SetDrawUniforms(program, d);
    if (d.texture) gl::BindTexture(GL_TEXTURE_2D, d.texture);
    DrawMesh(d);
}

// The mirror's reflection drawn in place: the mirror's visible pixels are
// marked in the stencil (nothing drawn), then get the reflection's
// background at the far plane, the reflected scene under the mark and
// within the mirror's box on screen, and last the mirror's tint with its
// own depth, which clears the mark.
void SceneRenderer::DrawMirrorInFrame(const Draw& d, Kept& k) {
    // Tells DrawUnreadPasses that this picture has been used and needs no drawing into its
    // texture.
    k.shown = true;
    gl::Enable(GL_STENCIL_TEST);
    ShaderProgram& plain = Bind(plain_);
    SetDrawUniforms(plain, d);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Neither colour nor depth may change yet: this draw only finds the pixels where the mirror
    // passes the depth test against what has been drawn so far.
    gl::DepthMask(GL_FALSE);
    gl::StencilFunc(GL_ALWAYS, kMirrorBit, kMirrorBit);
    // Only the last operation, for pixels that pass both tests, writes the mark; where something
    // nearer covers the mirror, the stencil stays as it was.
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    DrawMesh(d);

    // From here until the cover is drawn, only marked pixels can change, and the mark itself
    // stays.
    gl::StencilFunc(GL_EQUAL, kMirrorBit, kMirrorBit);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_ALWAYS);
    // Both ends at 1 give the fill the farthest depth whatever the mirror's own is. With GL_ALWAYS
    // it overwrites the depth under the mark, so that reflected things can then pass the depth
    // test there.
    gl::DepthRange(1.0, 1.0);
    const bool colour = k.clearFlags == static_cast<int>(CameraClearFlags::Skybox) ||
                        k.clearFlags == static_cast<int>(CameraClearFlags::SolidColor);
    if (colour) {
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The background is the mirror's own mesh in the reflection's clear colour, unlit and
        // without emission, so it covers just the marked pixels.
        Draw background = d;
        background.color = k.clearColor;
        background.emission = Vector3::zero();
        background.lit = false;
        SetDrawUniforms(plain, background);
        // Keeps the fill in the pure clear colour. The mode is put back afterwards because plain_
        // already has this pass's uniforms and Bind would not send them again.
        gl::Uniform1i(plain.Uniform("uFogMode"), 0);
        DrawMesh(background);
        gl::Uniform1i(plain.Uniform("uFogMode"), frame.fogMode);
    }
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The reflected scene needs the full depth range and the normal test again to sort itself out.
    gl::DepthRange(0.0, 1.0);
    gl::DepthFunc(GL_LEQUAL);

    // The mirror's box on screen bounds the reflected scene's pixels, and
    // only what the reflection shows inside it is drawn.
    ScreenBox area{static_cast<float>(viewX_), static_cast<float>(viewY_),
                   static_cast<float>(viewX_ + viewW_), static_cast<float>(viewY_ + viewH_)};
    // When a corner of the mirror lies behind the eye there is no box, and the whole viewport is
    // used.
    if (const std::optional<ScreenBox> b = OnScreen(frame.viewProj, d.box)) area = area.Cut(*b);
    // Rounded outwards with a spare pixel on each side: edges 10.3 and 20.2 give 9 and 22, a width
    // of 13. The stencil still sets the exact outline.
    const GLint sx = static_cast<GLint>(std::floor(area.x0)) - 1,
                sy = static_cast<GLint>(std::floor(area.y0)) - 1;
    const GLint bx = static_cast<GLint>(std::ceil(area.x1)) + 1,
                by = static_cast<GLint>(std::ceil(area.y1)) + 1;
    // With no overlap between mirror and viewport the reflected scene is skipped, which also keeps
    // negative sizes out of glScissor.
    if (area.x1 > area.x0 && area.y1 > area.y0) {
        gl::Scissor(sx, sy, bx - sx, by - sy);
        // Tests a recorded draw with the reflection's camera but in the viewport of this frame,
        // where it will land. A box that could not be placed is kept, since leaving it out might
        // leave a hole.
        const auto shows = [&](const Draw& r) {
            const std::optional<ScreenBox> b = OnScreen(k.lights.viewProj, r.box);
            return !b || (b->x0 < area.x1 + 1 && b->x1 > area.x0 - 1 && b->y0 < area.y1 + 1 &&
                          b->y1 > area.y0 - 1);
        };
        mirrorOpaque_.clear();
        mirrorTransparent_.clear();
        std::copy_if(k.opaque.begin(), k.opaque.end(), std::back_inserter(mirrorOpaque_), shows);
        std::copy_if(k.transparent.begin(), k.transparent.end(),
                     std::back_inserter(mirrorTransparent_), shows);
        // The reflection's own camera and lights, in this frame's viewport.
        const Frame outer = frame;
        const bool outerInvert = invertCulling_;
        // Everything that DrawOne reads about the pass is swapped for the recorded state and put
        // back below. Recorded draws never carry a reflection of their own, so this cannot lead
        // back into DrawMirrorInFrame and overwrite the two scratch lists.
        frame = k.lights;
        frame.viewport = outer.viewport;
        invertCulling_ = k.invertCulling;
        // Without a new serial the programs would keep the outer camera and lights; the second
        // increase, after the swap back, makes them drop the reflection's in turn.
        ++passSerial_;
        DrawLists(mirrorOpaque_, mirrorTransparent_, false);
        frame = outer;
        invertCulling_ = outerInvert;
        ++passSerial_;
        gl::Scissor(viewX_, viewY_, viewW_, viewH_);
    }

    ShaderProgram& cover = Bind(mirrorCover_);
    SetDrawUniforms(cover, d);
    // Zeroing the mark matters to what follows: DrawShadows only darkens pixels whose stencil is
    // 0, and a later mirror must not find this one's pixels marked.
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    // Writes the mirror's own depth over the reflected depths, so that later draws behind the
    // mirror are hidden and those in front are not.
    gl::DepthFunc(GL_ALWAYS);
    gl::Enable(GL_BLEND);
    // Result = fragAdd + picture * fragScale, with the target's alpha kept. Without fog, a mirror
    // colour of 0.8 with emission 0.1 over a reflected 0.5 gives 0.1 + 0.5 * 0.8 = 0.5.
    gl::BlendFuncSeparate(GL_ONE, GL_SRC1_COLOR, GL_ZERO, GL_ONE);
    DrawMesh(d);
    gl::Disable(GL_BLEND);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_STENCIL_TEST);
}

// Each moving body's parts flattened along the shadow light onto the ground
// under the body (the lowest point of its parts), as one dark see-through
// shape: the stencil lets every pixel darken once where parts overlap.
void SceneRenderer::DrawShadows(const std::vector<Draw>& opaque) {
    const Vector3 l = frame.shadowDir;
    if (l.y > -0.1f) return;  // a light along the ground casts no usable shadow
    std::vector<std::pair<const Rigidbody*, float>>& ground = shadowGround_;
    ground.clear();
    // The lowest point has to be known for the whole body before any part is drawn, or the parts
    // would be flattened onto different heights. Draws without a body cast nothing.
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
    // These uniforms are the same for all parts, so they are set once and only uModel changes in
    // the loop. Later draws set their own values through SetDrawUniforms.
    gl::Uniform1i(program.Uniform("uLit"), 0);
    gl::Uniform4f(program.Uniform("uColor"), 0.0f, 0.0f, 0.0f, kShadowAlpha);
    gl::Uniform3f(program.Uniform("uEmission"), 0.0f, 0.0f, 0.0f);
    gl::Uniform4f(program.Uniform("uUvST"), 1.0f, 1.0f, 0.0f, 0.0f);
    // Flattening leaves no inside or outside, so triangles of either winding must show.
    SetCullFace(0);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // The shape is tested against the scene's depth but leaves none of its own. The polygon offset
    // below draws it slightly nearer, so that it does not flicker against the ground it nearly
    // touches.
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(-1.0f, -1.0f);
    gl::Enable(GL_STENCIL_TEST);
    // The first part to reach a pixel finds 0 and raises it to 1, and the next fails the test. Two
    // overlapping parts thus leave 55% of the ground colour, not 0.55 * 0.55 = 30%.
    gl::StencilFunc(GL_EQUAL, 0, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    // Sideways shift per unit of height: light (0.5, -1, 0) gives sx = 0.5, so with the ground at
    // 1 a point at height 3 moves 0.5 * (3 - 1) = 1 along x. The early return above keeps l.y away
    // from zero.
    const float sx = -l.x / l.y, sz = -l.z / l.y;
    for (const Draw& d : opaque) {
        // Must stay the same test as in the first loop: the lookup below is used without a check
        // and relies on every body that passes here having an entry.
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

// Finds a pass recorded in this frame for the texture. The key is a bare address that a new
// texture could reuse, hence the check that the recorded one still exists. Use the result at once,
// as Render removes and adds entries in kept_.
SceneRenderer::Kept* SceneRenderer::KeptOf(const RenderTexture* texture) {
    for (Kept& k : kept_)
        if (k.key == texture && k.frame == Time::frameCount && !k.target.expired()) return &k;
    return nullptr;
}

// Draws a recorded pass into its texture the first time something reads it. That binds another
// frame buffer and replaces frame, so it must happen while draws are being collected, not while
// they are being issued.
GLuint SceneRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (const auto* rt = dynamic_cast<const RenderTexture*>(texture.get()))
        if (Kept* k = KeptOf(rt); k && !k->inTexture) DrawKeptIntoTexture(*k);
    return gpu_->TextureOf(texture.get());
}

// Gives the remaining textures of this frame their picture: passes that no mirror showed in place
// and no draw read. Recordings from another frame are left alone.
void SceneRenderer::DrawUnreadPasses() {
    for (Kept& k : kept_)
        if (!k.inTexture && !k.shown && k.frame == Time::frameCount && !k.target.expired())
            DrawKeptIntoTexture(k);
}

void SceneRenderer::Clear(int clearFlags, Color c) {
    // With depth writes off, glClear would leave the depth buffer as it is. Callers set the
    // scissor box first, which limits the clear to the camera's rectangle.
    gl::DepthMask(GL_TRUE);
    switch (static_cast<CameraClearFlags>(clearFlags)) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            gl::ClearColor(c.r, c.g, c.b, c.a);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            // Keeps the colours, so this camera draws on top of what earlier ones left.
            gl::Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

void SceneRenderer::DrawKeptIntoTexture(Kept& k) {
    // Set before the work starts and even when there is no target, so that a pass is tried only
    // once.
    k.inTexture = true;
    const std::shared_ptr<RenderTexture> target = k.target.lock();
    const GpuResources::RenderTarget* t = target ? gpu_->TargetOf(target) : nullptr;
    if (!t) return;
    gl::BindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    gl::Viewport(k.x, k.y, k.w, k.h);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(k.x, k.y, k.w, k.h);
    Clear(k.clearFlags, k.clearColor);
    // Overwrites the pass state and does not restore it. Render therefore gathers its own frame
    // and sets its viewport after the collecting that may lead here.
    frame = k.lights;
    invertCulling_ = k.invertCulling;
    BeginDraws();
    DrawLists(k.opaque, k.transparent, false);
    invertCulling_ = false;
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, mainFbo_);
}

// Forgets the remembered program and cull mode, since other code may have changed them in GL since
// the last pass, and sets the state that the draws take for granted. LEQUAL lets a surface at
// equal depth draw over an earlier one.
void SceneRenderer::BeginDraws() {
    ++passSerial_;
    current_ = nullptr;
    cullState_ = -1;
    gl::ActiveTexture(GL_TEXTURE0);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::CullFace(GL_BACK);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
}

// The order matters: shadows need the ground's colour and depth in place, and see-through surfaces
// blend over both. These test depth without writing it, so one does not cut another out. Leaves
// blending off and depth writes on.
void SceneRenderer::DrawLists(const std::vector<Draw>& opaque, const std::vector<Draw>& transparent,
                              bool shadows) {
    for (const Draw& d : opaque) DrawOne(d);
    if (shadows && frame.shadowLight) DrawShadows(opaque);
    gl::Enable(GL_BLEND);
    // Alpha adds up to coverage: a surface of alpha 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 =
    // 1, so the target stays opaque.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    for (const Draw& d : transparent) DrawOne(d);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

// Fills both lists afresh and sorts them. With recording set, for a camera that draws into a
// texture, no mirror is marked for drawing in place; it reads its picture as a texture instead.
// Renderers without a sprite, a mesh or a usable box are skipped.
void SceneRenderer::CollectDraws(Camera& camera, const std::vector<Renderer*>& visible,
                                 bool recording, bool shadows, std::vector<Draw>& opaque,
                                 std::vector<Draw>& transparent) {
    const Vector3 eye = camera.transform()->position();
    const std::shared_ptr<Mesh> quad = Mesh::Primitive(PrimitiveType::Quad);
    const std::shared_ptr<Mesh> cube = Mesh::Primitive(PrimitiveType::Cube);
    opaque.clear();
    transparent.clear();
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
            // The pivot as a fraction of the sprite's rectangle, or the middle when the rectangle
            // has no size.
            const Vector2 pivot(s->rect.width > 0 ? s->pivot.x / s->rect.width : 0.5f,
                                s->rect.height > 0 ? s->pivot.y / s->rect.height : 0.5f);
            // Moves the quad so that the pivot lands on the transform's origin: pivot 0.25 and
            // width 2 put the middle at (0.5 - 0.25) * 2 = 0.5.
            const Vector3 centre((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
            // A flip is a negative scale, which reverses the triangles; sprites are drawn
            // two-sided, so they still show.
            const Vector3 scale(size.x * (sr->flipX ? -1.0f : 1.0f),
                                size.y * (sr->flipY ? -1.0f : 1.0f), 1.0f);
            d.model = world * Matrix4x4::TRS(centre, Quaternion::identity(), scale);
            d.color = sr->color;
            if (auto m = sr->sharedMaterial()) {
                const Color mc = m->color();
                d.color =
                    Color(d.color.r * mc.r, d.color.g * mc.g, d.color.b * mc.b, d.color.a * mc.a);
            }
            d.texture = TextureFor(s->texture);
            if (s->texture && s->texture->width > 0 && s->texture->height > 0) {
                const float tw = static_cast<float>(s->texture->width),
                            th = static_cast<float>(s->texture->height);
                // Scale in x and y, offset in z and w: a rectangle at 64 and 128 wide in a 256
                // wide texture gives 0.5 and 0.25.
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
                // Extents are half sizes, hence the doubling to stretch the cube over the box.
                d.model =
                    world * Matrix4x4::TRS(b.center, Quaternion::identity(), b.extents * 2.0f);
            }
            // Only the first material is used, and the whole mesh is drawn with it.
            const Material* m = r->materials.empty() ? nullptr : r->materials[0].get();
            d.color = m ? m->color() : Color(0.8f, 0.8f, 0.8f, 1.0f);
            // A faded colour needs blending even when the shader is an opaque one; the small
            // margin below 1 allows for rounding.
            d.transparent = IsTransparent(m) || d.color.a < 0.999f;
            if (m) {
                const Color e = m->GetColor("_EmissionColor");
                // Adds a quarter of the surface colour per unit of intensity: intensity 2 and red
                // 0.6 add 0.3 to red.
                const float k = m->GetFloat("_Intensity") * 0.25f;
                d.emission = Vector3(e.r + d.color.r * k, e.g + d.color.g * k, e.b + d.color.b * k);
                d.texture = TextureFor(m->mainTexture());
                if (m->HasProperty("_ReflectionTex")) {
                    const std::shared_ptr<Texture> refl = m->GetTexture("_ReflectionTex");
                    const auto* rt = dynamic_cast<const RenderTexture*>(refl.get());
                    Kept* k = rt ? KeptOf(rt) : nullptr;
                    // A recording stores framePass_ + 1, and Render raises framePass_ before it
                    // collects. Recorded at 3, a pass holds 4 and matches only the next frame
                    // camera; for later ones the picture goes through the texture.
                    if (k && !recording && !d.transparent && k->framePass == framePass_) {
                        // Its reflection was just made for this very pass: drawn in place.
                        d.reflection = rt;
                        d.mirror = true;
                        // Nothing is read from the texture here, so the recorded pass need not be
                        // drawn into it.
                        d.texture = 0;
                    } else if (GLuint id = TextureFor(refl)) {
                        d.texture = id;
                        d.mirror = true;
                    }
                }
                if (m->HasProperty("_MainTex_ST")) {
                    const Vector4 st = m->GetVector("_MainTex_ST");
                    // A scale of zero on both axes would shrink the picture to a single point, so
                    // the default stays.
                    if (st.x != 0 || st.y != 0) d.uvST = st;
                }
            }
            // The light is already in the mirror's picture and must not be applied again.
            d.lit = !IsUnlit(m) && !d.mirror;
            if (shadows && d.lit && !d.transparent && r->shadowCastingMode != ShadowCastingMode::Off) {
                // Stays null for a renderer with no Rigidbody on it or above it, which is how
                // still objects are left out of DrawShadows.
                d.body = r->GetComponentInParent<Rigidbody>();
                d.bottom = r->bounds().min().y;
            }
        } else {
            continue;
        }
        const Bounds& b = r->bounds();
        d.box = b;
        d.distance = (b.center - eye).magnitude();
        // A ground 10 away that reaches 70 gets 80 and is drawn after a car at 20 that reaches 3,
        // which gets 23.
        d.farthest = d.distance + b.extents.magnitude();
        (d.transparent ? transparent : opaque).push_back(d);
    }
    // Near to far by the farthest reach of each box: what is hidden fails the
    // depth test before it is shaded, and the ground and other big things
    // that everything else stands on come last.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Draw& a, const Draw& b) { return a.farthest < b.farthest; });
    // Sorting order goes first, then far to near, as blending needs the things behind to be there
    // already. Equal ones keep the order in which they came.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

void SceneRenderer::Render(Camera& camera, const std::vector<Renderer*>& visible) {
    ++stats_.cameras;
    frame_ = Time::frameCount;
    const Rect px = camera.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(px.x)),
                y = static_cast<GLint>(std::lround(px.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(px.width)),
                  h = static_cast<GLsizei>(std::lround(px.height));
    // A rectangle that rounds to nothing has no pixels to draw, and for a camera with a texture no
    // pass is recorded.
    if (w <= 0 || h <= 0) return;
    const Color clearColor = camera.clearFlags == CameraClearFlags::Skybox ? SkyColor(camera)
                                                                           : camera.backgroundColor;

    if (camera.targetTexture) {
        // Kept until its picture is needed (see above).
        std::erase_if(kept_, [&](const Kept& k) {
            return k.target.expired() || k.key == camera.targetTexture.get();
        });
        Kept& k = kept_.emplace_back();
        k.target = camera.targetTexture;
        k.key = camera.targetTexture.get();
        // The frame pass under way, if any, is the one its mirror is about to be drawn in.
        k.framePass = framePass_ + 1;
        // While this runs, KeptOf cannot find the new entry, so a surface that shows this same
        // texture does not set off a half-filled pass.
        CollectDraws(camera, visible, true, false, k.opaque, k.transparent);
        GatherFrame(camera, k.lights);
        k.lights.viewport = Vector4(static_cast<float>(x), static_cast<float>(y),
                                    static_cast<float>(w), static_cast<float>(h));
        k.invertCulling = platform::GL::invertCulling;
        k.clearFlags = static_cast<int>(camera.clearFlags);
        k.clearColor = camera.clearFlags == CameraClearFlags::Skybox ? Color(clearColor.r, clearColor.g, clearColor.b, 1.0f)
                                                                     : clearColor;
        k.x = x, k.y = y, k.w = w, k.h = h;
        k.frame = Time::frameCount;  // only now complete, and found
        return;
    }

    ++framePass_;
    // Moving bodies cast shadows when the level and a light ask for them.
    const bool shadows =
        QualitySettings::shadows != ShadowQuality::Disable && QualitySettings::shadowDistance > 0.0f;
    // Drawn into their textures here, before this pass binds the frame, any
    // kept passes whose pictures these draws read.
    CollectDraws(camera, visible, false, shadows, opaque_, transparent_);

    gl::BindFramebuffer(GL_FRAMEBUFFER, mainFbo_);
    if (!mainCleared_) {
        // A camera that clears all of the frame itself needs no clear before.
        const bool clears = camera.clearFlags == CameraClearFlags::Skybox ||
                            camera.clearFlags == CameraClearFlags::SolidColor;
        // At (0, 0) and as large as the target, the camera's own clear does the job. One that
        // covers half the width needs the other half cleared first.
        if (clears && x <= 0 && y <= 0 && x + w >= mainWidth_ && y + h >= mainHeight_)
            mainCleared_ = true;
        else
            ClearMainTargetOnce();
    }
    gl::Viewport(x, y, w, h);
    // The scissor, not the viewport, limits glClear, so it must be set before the camera's clear
    // or that would wipe other cameras' areas.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, y, w, h);
    // OnScreen and DrawMirrorInFrame work in this rectangle, so it has to be set before the lists
    // are drawn.
    viewX_ = x, viewY_ = y, viewW_ = w, viewH_ = h;
    Clear(static_cast<int>(camera.clearFlags),
          camera.clearFlags == CameraClearFlags::Skybox ? Color(clearColor.r, clearColor.g, clearColor.b, 1.0f)
                                                        : clearColor);

    // Done after the collecting, because a kept pass drawn on the way leaves its own state in
    // frame.
    GatherFrame(camera, frame);
    frame.viewport = Vector4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                             static_cast<float>(h));
    invertCulling_ = platform::GL::invertCulling;
    BeginDraws();
    DrawLists(opaque_, transparent_, shadows);
    invertCulling_ = false;
    gl::Disable(GL_SCISSOR_TEST);
    // Unbound so that later buffer bindings elsewhere cannot alter the last mesh's vertex array.
    gl::BindVertexArray(0);
}

}  // namespace carpark::desktop
