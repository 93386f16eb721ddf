#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

class Scene;

// Scenes by name. A load replaces the current scene at the end of the frame.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    // A scene built in code. A name with no builder is looked for as the scene file "Scenes/<name>".
    static void Register(std::string name, Builder build);
    static bool IsRegistered(std::string_view name);
    // Fallback used for names without a builder (installed by the resource folder).
    static void SetFileLoader(std::function<bool(Scene&, std::string_view name)> loader);

    static void LoadScene(std::string_view name);
    static Scene& ActiveScene();
    static const std::string& ActiveSceneName();
    // The holder of objects that survive scene loads.
    static Scene& PersistentScene();
    static bool LoadPending();
    // Every scene load that completed so far (names, oldest first); tests follow the flow with it.
    static const std::vector<std::string>& History();
};

}  // namespace dg
