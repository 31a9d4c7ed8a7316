/*
 * Answers game code from the engine current on the calling thread, looked up anew on each call.
 * With no engine, nothing plays or quits, settings read as empty and no page is opened.
 */
#include "platform/engine/core/Application.h"

#include "platform/engine/core/Engine.h"
#include "platform/services/BuildSettings.h"
#include "platform/services/UrlOpener.h"

namespace engine {

bool Application::isPlaying() {
    return Engine::Current() != nullptr;
}

bool Application::isQuitting() {
    const Engine* engine = Engine::Current();
    return engine != nullptr && engine->isQuitting();
}

void Application::Quit() {
    if (Engine* engine = Engine::Current()) {
        engine->RequestQuit();
    }
}

const std::string& Application::Setting(std::string_view key) {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string kNone;
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->settings().GetString(key) : kNone;
}

bool Application::OpenURL(std::string_view url) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return false;
    }
    return engine->urlOpener().Open(url, engine->settings().GetString("store.webHost"));
}

}  // namespace engine
