/*
 * Finds how to build a scene from its name and passes loads and queries on to the current engine.
 * A builder registered for the name comes first, then the file loader; if neither builds the
 * scene, an error is logged and false returned. The registry belongs to the program, not to an
 * engine, so its entries outlast any one engine.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace dg {
namespace {

struct SceneRegistry {
    // std::less<> lets a string_view be looked up without making a std::string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::function<bool(Scene&, std::string_view)> fileLoader;
};

SceneRegistry& Registry() {
    // Created on first use, so scenes can be registered even from static initializers of other
    // files.
    static SceneRegistry r;
    return r;
}

}  // namespace

bool BuildRegisteredScene(Scene& scene, const std::string& name) {
    auto& r = Registry();
    if (auto it = r.builders.find(name); it != r.builders.end()) {
        it->second(scene);
        return true;
    }
    if (r.fileLoader && r.fileLoader(scene, name)) return true;
    Log::Error("There is no scene named \"" + name + "\"");
    return false;
}

// Registering a name again replaces its earlier builder.
void SceneManager::Register(std::string name, Builder build) {
    Registry().builders[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Registry().builders.contains(name);
}

void SceneManager::SetFileLoader(std::function<bool(Scene&, std::string_view)> loader) {
    Registry().fileLoader = std::move(loader);
}

void SceneManager::LoadScene(std::string_view name) {
    Engine::Current().RequestLoad(std::string(name));
}

Scene& SceneManager::ActiveScene() {
    return Engine::Current().activeScene();
}

const std::string& SceneManager::ActiveSceneName() {
    return Engine::Current().activeScene().name();
}

Scene& SceneManager::PersistentScene() {
    return Engine::Current().persistentScene();
}

bool SceneManager::LoadPending() {
    return Engine::Current().loadPending();
}

const std::vector<std::string>& SceneManager::History() {
    return Engine::Current().sceneHistory();
}

}  // namespace dg
