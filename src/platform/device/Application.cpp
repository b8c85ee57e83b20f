/*
 * Keeps the quit flag, the requested links and the link handler in one function-local AppState,
 * while platform queries read DeviceProfile at each call.
 */
#include "platform/device/Application.h"

#include "platform/core/Debug.h"

namespace platform {
namespace {

struct AppState {
    bool quitRequested = false;
    std::vector<std::string> urls;
    std::function<void(const std::string&)> openHandler;
};

AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

bool Application::isMobilePlatform() {
    return DeviceProfile::platform == RuntimePlatform::Android ||
           DeviceProfile::platform == RuntimePlatform::IPhonePlayer;
}

void Application::Quit() {
    // Logged for the first request only; repeated calls stay silent until Reset.
    if (!State().quitRequested) Debug::Log("Application: quit requested");
    State().quitRequested = true;
}

bool Application::isQuitRequested() {
    return State().quitRequested;
}

void Application::OpenURL(std::string_view url) {
    AppState& s = State();
    s.urls.emplace_back(url);
    // The link is recorded first, so the list has it even if the handler throws.
    if (s.openHandler) s.openHandler(s.urls.back());
}

const std::vector<std::string>& Application::OpenedURLs() {
    return State().urls;
}

void Application::SetOpenURLHandler(std::function<void(const std::string&)> handler) {
    State().openHandler = std::move(handler);
}

void Application::Reset() {
    State() = AppState{};
    // A static member of Application, not part of AppState, so it needs its own reset.
    targetFrameRate = -1;
}

}  // namespace platform
