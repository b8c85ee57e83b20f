/*
 * Connects the render module to the engine: reflected types and enum names, asset loaders by type
 * and file suffix, and the per-frame and reset hooks. InstallRender is the single entry point and
 * may be called repeatedly; types and loaders are registered on each call, while the hooks are
 * added and the statics first reset only once.
 */
#include "platform/render/Install.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/FlareLayer.h"
#include "platform/render/GL.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderLoop.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Skybox.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

namespace platform {
namespace {

// A void pointer carries no type, so whoever receives it must cast back to exactly `Base`. For a
// Texture2D registered under Texture, T is Texture2D and Base is Texture. Ownership stays shared
// through the same control block.
template <class Base, class T>
std::shared_ptr<void> AsVoid(std::shared_ptr<T> p) {
    // Through the requested type first, so the void pointer is that subobject.
    return std::static_pointer_cast<void>(std::shared_ptr<Base>(std::move(p)));
}

// Names are listed in the order of the enumerators: for CameraClearFlags, "Skybox" is 0 and
// "Nothing" is 3.
void RegisterTypes() {
    platform::EnumNames<CameraClearFlags>("Skybox SolidColor Depth Nothing");
    platform::EnumNames<ShadowCastingMode>("Off On TwoSided ShadowsOnly");
    platform::EnumNames<LightType>("Spot Directional Point Area");
    platform::EnumNames<LightShadows>("None Hard Soft");
    platform::RegisterTypes<Rect>();

    platform::RegisterTypes<Camera, Renderer, MeshRenderer, SpriteRenderer, MeshFilter, Light,
                            Skybox, FlareLayer>();
}

// The requested type picks the loader, not the suffix alone: ".png" is registered for Texture2D,
// Texture and Sprite.
void RegisterLoaders() {
    Resources::RegisterLoader(typeid(Material), {".mat.json", ".mat"}, [](const std::string& f) {
        return AsVoid<Material>(Material::LoadFile(f));
    });
    Resources::RegisterLoader(typeid(Texture2D), {".png", ".tex.json"}, [](const std::string& f) {
        return AsVoid<Texture2D>(Texture2D::LoadFile(f));
    });
    // Fields typed as the base read images too.
    Resources::RegisterLoader(typeid(Texture), {".png", ".tex.json"}, [](const std::string& f) {
        return AsVoid<Texture>(Texture2D::LoadFile(f));
    });
    Resources::RegisterLoader(
        typeid(RenderTexture), {".rendertexture.json"},
        [](const std::string& f) { return AsVoid<RenderTexture>(RenderTexture::LoadFile(f)); });
    Resources::RegisterLoader(typeid(Sprite), {".sprite.json", ".png"}, [](const std::string& f) {
        return AsVoid<Sprite>(Sprite::LoadFile(f));
    });
    Resources::RegisterLoader(typeid(Mesh), {".mesh.json"},
                              [](const std::string& f) { return AsVoid<Mesh>(Mesh::LoadFile(f)); });
}

// Static draw state outlives any scene, so it is put back here; otherwise a culling flip or a
// disabled render loop would carry over past a reset.
void ResetStatics() {
    Screen::Reset();
    QualitySettings::Reset();
    RenderSettings::Reset();
    GL::invertCulling = false;
    RenderLoop::enabled = true;
    RenderLoop::Reset();
}

}  // namespace

void InstallRender() {
    RegisterTypes();
    RegisterLoaders();
    // Without this guard a second call would add the hooks again, and each frame would run
    // RenderAll twice.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    ResetStatics();
    Engine::AddHook(Hook::Render, [] { RenderLoop::RenderAll(); });
    Engine::AddHook(Hook::EndOfFrame, [] { Screen::ApplyOrientation(); });
    Engine::AddResetHook(ResetStatics);
}

}  // namespace platform
