/*
 * Swaps a renderer's material for a see-through one on request and puts the starting one back.
 * Start must run first, because it records the renderer and both materials.
 */
#include "vehicle/OccludeWhenPointed.h"

#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"

namespace {
constexpr const char* kTransparentMaterial = "Transparent";
}  // namespace

void OccludeWhenPointed::Start() {
    m_Renderer = platform::Ref<platform::MeshRenderer>(GetComponent<platform::MeshRenderer>());
    if (m_Renderer) m_StartMat = m_Renderer->sharedMaterial();
    m_Transparent = platform::Resources::Load<platform::Material>(kTransparentMaterial);
}

void OccludeWhenPointed::ChangeMatAlpha() {
    // Comparing with the starting material makes a repeated call while already switched do
    // nothing, and a failed load of the replacement leaves the object as it is.
    if (!m_Renderer || !m_Transparent || m_Renderer->sharedMaterial() != m_StartMat) return;
    m_Switched = true;
    m_Renderer->SetSharedMaterial(m_Transparent);
    _Timer = m_OcclusionTime;
}

void OccludeWhenPointed::ReturnMat() {
    m_Switched = false;
    if (m_Renderer) m_Renderer->SetSharedMaterial(m_StartMat);
}

void OccludeWhenPointed::Reflect(platform::ComponentBuilder<OccludeWhenPointed>& r) {
    r.FIELD(m_Switched);
    r.FIELD(m_OcclusionTime);
    r.FIELD(_Timer);
    r.METHOD(ChangeMatAlpha);
    r.METHOD(ReturnMat);
}
