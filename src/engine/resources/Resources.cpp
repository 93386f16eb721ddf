/*
 * Finds, loads and caches assets by a path inside the resource folder, written without the file
 * extension. Load asks the cache, then the assets published from code, and only then checks the
 * path, resolves it to one file and gives the bytes to the loader for its extension. These
 * functions share one static ResourceState, which gets its default root and loaders on first use.
 * It has no lock, so calls must not overlap between threads. A failed load is logged or simply
 * gives null and is not cached, so the next call tries again.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Prefab.h"

namespace fs = std::filesystem;

namespace dg {
namespace {

struct ResourceState {
    fs::path root;
    // The root with links resolved, for the comparison in Resolve; it has to be renewed whenever
    // root changes.
    fs::path canonicalRoot;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> published;  // made in code, never unloaded
    std::map<std::string, Resources::Loader, std::less<>> loaders;
    // Paths whose loaders are running now, so that a file that refers back to itself is noticed.
    std::set<std::string, std::less<>> loading;
    bool defaultsInstalled = false;
};

fs::path DefaultRoot() {
    // A DG_ASSETS variable that is set and not empty wins over the folder fixed at build time.
    if (const char* env = std::getenv("DG_ASSETS"); env && *env) return env;
    return DG_ASSETS_DIR;
}

void InstallDefaults(ResourceState& s);

ResourceState& State() {
    static ResourceState s;
    if (!s.defaultsInstalled) {
        // Set before the defaults are installed, so that a call to State from within would not
        // start the installation again.
        s.defaultsInstalled = true;
        InstallDefaults(s);
    }
    return s;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError("cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Compares whole segments: "/data/assets2" is not within "/data/assets", though a plain text
// prefix test would say so. A root ending in a slash has an empty last segment, which is skipped.
bool IsWithin(const fs::path& file, const fs::path& root) {
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        if (r->empty()) continue;
        if (f == file.end() || *f != *r) return false;
    }
    return true;
}

// The files directly in a folder of the resource folder, by resource name (file name without extension).
std::vector<std::pair<std::string, fs::path>> ListFolder(const fs::path& dir) {
    std::vector<std::pair<std::string, fs::path>> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string filename = entry.path().filename().string();
        if (filename.empty() || filename[0] == '.') continue;
        std::error_code fec;
        if (!entry.is_regular_file(fec)) continue;
        // Only the last extension is cut off: "hero.low.json" gets the name "hero.low".
        out.emplace_back(entry.path().stem().string(), entry.path());
    }
    // Directory order differs between file systems; sorting gives the same order everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

std::string TrimFolder(std::string_view folder) {
    std::string f(folder);
    // "UI//" becomes "UI", and "/" becomes empty, which LoadAll takes for the resource folder
    // itself.
    while (!f.empty() && f.back() == '/')
        f.pop_back();
    return f;
}

void InstallDefaults(ResourceState& s) {
    s.root = DefaultRoot();
    std::error_code ec;
    s.canonicalRoot = fs::weakly_canonical(s.root, ec);
    auto tree = [](bool scene) {
        return [scene](const AssetSource& src) -> std::shared_ptr<Asset> {
            return Prefab::Parse(src.bytes, src.file.string(), scene);
        };
    };
    s.loaders[".prefab"] = tree(false);
    s.loaders[".scene"] = tree(true);
    auto text = [](const AssetSource& src) -> std::shared_ptr<Asset> {
        return std::make_shared<TextAsset>(src.bytes);
    };
    s.loaders[".json"] = text;
    s.loaders[".txt"] = text;
    SceneManager::SetFileLoader([](Scene&, std::string_view name) {
        auto scene = Resources::Load<Prefab>("Scenes/" + std::string(name));
        if (!scene) return false;
        scene->Build(nullptr, nullptr, nullptr);
        return true;
    });
}

}  // namespace

std::string Asset::name() const {
    // "UI/Icons/ok" gives "ok"; a path without a slash is the name itself.
    const size_t slash = resourcePath_.rfind('/');
    return slash == std::string::npos ? resourcePath_ : resourcePath_.substr(slash + 1);
}

void Resources::SetRoot(fs::path root) {
    ResourceState& s = State();
    s.root = std::move(root);
    std::error_code ec;
    s.canonicalRoot = fs::weakly_canonical(s.root, ec);
    // Cached assets belong to the old folder. Published ones stay, as they do not come from files.
    s.cache.clear();
}

const fs::path& Resources::Root() {
    return State().root;
}

// Returns the reason for a refusal, or an empty text when the path is accepted. It judges the text
// alone; where links on disk lead is checked in Resolve.
std::string Resources::CheckPath(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.size() > 512) return "the path is too long";
    if (path.find('\0') != std::string_view::npos) return "the path holds a NUL character";
    if (path.find('\\') != std::string_view::npos) return "the path holds a backslash";
    if (path.front() == '/') return "the path is absolute";
    if (path.find(':') != std::string_view::npos) return "the path holds a colon";
    size_t start = 0;
    // The "<=" lets a trailing slash count: for "UI/" the second round starts at 3, the path's
    // size, finds an empty segment and refuses it.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view seg = path.substr(start, end - start);
        if (seg == "..") return "the path leads out of the resource folder";
        if (seg == ".") return "the path holds a '.' segment";
        if (seg.empty()) return "the path holds an empty segment";
        for (char c : seg)
            if (static_cast<unsigned char>(c) < 0x20) return "the path holds a control character";
        start = end + 1;
    }
    return {};
}

// An empty result means the path was refused or no file has the name. Ambiguous names and files
// outside the folder throw instead.
fs::path Resources::Resolve(std::string_view path) {
    ResourceState& s = State();
    if (!CheckPath(path).empty()) return {};
    const std::string p(path);
    const size_t slash = p.rfind('/');
    const fs::path dir = slash == std::string::npos ? s.root : s.root / p.substr(0, slash);
    const std::string stem = slash == std::string::npos ? p : p.substr(slash + 1);
    fs::path found;
    for (const auto& [name, file] : ListFolder(dir)) {
        if (name != stem) continue;
        // "Hero.prefab" and "Hero.json" in one folder both answer to "Hero", so neither is picked.
        if (!found.empty()) throw ContentError("the resource path '" + p + "' names more than one file");
        found = file;
    }
    if (found.empty()) return {};
    std::error_code ec;
    // Follows links, so a link inside the folder that points elsewhere is refused although its
    // text path looked fine.
    const fs::path real = fs::weakly_canonical(found, ec);
    if (ec || !IsWithin(real, s.canonicalRoot))
        throw ContentError("the resource path '" + p + "' leads out of the resource folder");
    return found;
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    ResourceState& s = State();
    // Looking up before CheckPath lets no refused path through, since keys enter both maps only
    // after passing it. A cached file wins over a published asset of the same path.
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    if (auto it = s.published.find(path); it != s.published.end()) return it->second;
    const std::string refused = CheckPath(path);
    if (!refused.empty()) {
        Log::Error("Refused the resource path \"" + std::string(path) + "\": " + refused);
        return nullptr;
    }
    const std::string key(path);
    fs::path file;
    try {
        file = Resolve(path);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
    if (file.empty()) return nullptr;
    // If A nests B and B nests A, the second load of A ends here with null, which makes B fail and
    // then A.
    if (s.loading.contains(key)) {
        Log::Error(file.string() + ": the file refers to itself");
        return nullptr;
    }
    const std::string ext = file.extension().string();
    auto loader = s.loaders.find(ext);
    if (loader == s.loaders.end()) {
        Log::Error(file.string() + ": no loader for files ending in \"" + ext + "\"");
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    s.loading.insert(key);
    try {
        std::error_code ec;
        // The size is checked before reading, so a file over the limit is not pulled into memory.
        const auto size = fs::file_size(file, ec);
        if (ec) throw ContentError("cannot be read");
        if (size > kMaxFileBytes)
            throw ContentError("the file is larger than the limit of " + std::to_string(kMaxFileBytes) +
                               " bytes");
        AssetSource src{key, file, ReadAll(file)};
        asset = loader->second(src);
        if (!asset) throw ContentError("the loader returned nothing");
    } catch (const std::exception& e) {
        // Must be removed on failure as well, or later loads of this path would be reported as
        // referring to themselves.
        s.loading.erase(key);
        const std::string what = e.what();
        // Nested loads already name their own file.
        Log::Error(what.rfind(file.string(), 0) == 0 ? what : file.string() + ": " + what);
        return nullptr;
    }
    s.loading.erase(key);
    asset->SetResourcePath(key);
    s.cache[key] = asset;
    return asset;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(std::string_view folderIn) {
    std::vector<std::shared_ptr<Asset>> out;
    const std::string folder = TrimFolder(folderIn);
    // An empty folder stands for the whole root, which CheckPath would refuse as an empty path.
    if (!folder.empty()) {
        const std::string refused = CheckPath(folder);
        if (!refused.empty()) {
            Log::Error("Refused the resource folder \"" + std::string(folderIn) + "\": " + refused);
            return out;
        }
    }
    ResourceState& s = State();
    // A set, so a name that exists both as a file and as a published asset is loaded once, and the
    // results come in name order.
    std::set<std::string> names;
    for (const auto& [name, file] : ListFolder(folder.empty() ? s.root : s.root / folder))
        if (s.loaders.contains(file.extension().string())) names.insert(name);
    // Assets published in code under this folder.
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const auto& [key, asset] : s.published) {
        if (key.rfind(prefix, 0) != 0) continue;
        const std::string rest = key.substr(prefix.size());
        // Only direct entries count: for "UI", the key "UI/Icons/ok" leaves "Icons/ok" and is
        // passed over.
        if (!rest.empty() && rest.find('/') == std::string::npos) names.insert(rest);
    }
    // An asset that fails to load is left out of the list.
    for (const auto& name : names)
        if (auto a = Load(prefix + name)) out.push_back(std::move(a));
    return out;
}

void Resources::UnloadUnusedAssets() {
    ResourceState& s = State();
    // Releasing one asset may release what it held: repeat until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = s.cache.begin(); it != s.cache.end();) {
            // A count of 1 means only the cache holds the asset. A nested prefab is also held by
            // the plan of the one around it, so it may only become free in the next round.
            if (it->second.use_count() == 1) {
                it = s.cache.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
}

size_t Resources::cachedCount() {
    return State().cache.size();
}

GameObject* Resources::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                   Transform* parent) {
    return prefab.Build(parent, &position, &rotation);
}

GameObject* Resources::Instantiate(const Prefab& prefab, Transform* parent) {
    return prefab.Build(parent, nullptr, nullptr);
}

void Resources::RegisterLoader(std::string extension, Loader loader) {
    // The extension includes its dot, as in ".json", because Load looks it up that way.
    // Registering one again replaces the earlier loader.
    State().loaders[std::move(extension)] = std::move(loader);
}

// The asset must not be null. Publishing to a path again replaces the earlier asset, while those
// who hold the old one keep it. Unlike Load, a refused path throws here.
void Resources::Add(std::string_view path, std::shared_ptr<Asset> asset) {
    const std::string refused = CheckPath(path);
    if (!refused.empty())
        throw ContentError("Refused the resource path \"" + std::string(path) + "\": " + refused);
    asset->SetResourcePath(std::string(path));
    State().published[std::string(path)] = std::move(asset);
}

}  // namespace dg
