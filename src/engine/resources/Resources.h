#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/resources/Asset.h"

namespace dg {

class GameObject;
class Prefab;
class Transform;

// What a loader gets: the resource path, the file, and its bytes (already size-checked).
struct AssetSource {
    std::string resourcePath;
    std::filesystem::path file;
    std::string bytes;
};

// The resource folder. A resource path ("CarPrefabs/010_Car") names one file under the folder, whatever
// its extension. Paths are checked: nothing outside the folder can be named. Bad content is logged with
// the file and the field, and the load returns nothing.
class Resources {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    static std::shared_ptr<Asset> Load(std::string_view path);
    template <class A>
    static std::shared_ptr<A> Load(std::string_view path) {
        return std::dynamic_pointer_cast<A>(Load(path));
    }
    // Every asset directly in a folder, sorted by name.
    static std::vector<std::shared_ptr<Asset>> LoadAll(std::string_view folder);
    template <class A>
    static std::vector<std::shared_ptr<A>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<A>> out;
        for (auto& a : LoadAll(folder))
            if (auto t = std::dynamic_pointer_cast<A>(a)) out.push_back(std::move(t));
        return out;
    }
    // Forgets every cached asset that nothing else holds.
    static void UnloadUnusedAssets();
    static size_t cachedCount();

    static GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                   Transform* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // A copy of a live object and its children: names, tags, layers, active flags, transforms and every
    // registered field of every registered component. References to objects inside the copied tree point
    // to their copies; references outside it keep their target. Components of unregistered types are left
    // out. Awake and OnEnable run once the whole copy exists.
    static GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                   Transform* parent = nullptr);

    // Loaders by file extension (".prefab", ".mat", ".png" ...). Each returns the asset or throws
    // ContentError.
    using Loader = std::function<std::shared_ptr<Asset>(const AssetSource& source)>;
    static void RegisterLoader(std::string extension, Loader loader);
    // Publishes an asset made in code under a resource path (it then loads like a file).
    static void Add(std::string_view path, std::shared_ptr<Asset> asset);

    // Checks a resource path; returns an empty text when it is fine, else why it is refused.
    static std::string CheckPath(std::string_view path);
    // The file a path names, if the folder holds exactly one.
    static std::filesystem::path Resolve(std::string_view path);

    static constexpr size_t kMaxFileBytes = 32u << 20;
    static constexpr int kMaxNesting = 64;
};

}  // namespace dg
