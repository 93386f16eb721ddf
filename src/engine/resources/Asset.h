#pragma once

#include <string>

namespace dg {

// Something loaded from the resource folder (or made in code and published under a resource path).
// Assets are shared: everyone loading the same path gets the same object.
class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& resourcePath() const { return resourcePath_; }
    // The last segment of the resource path ("CarPrefabs/010_Car" -> "010_Car").
    std::string name() const;
    void SetResourcePath(std::string path) { resourcePath_ = std::move(path); }

  private:
    std::string resourcePath_;
};

// A text or JSON data file.
class TextAsset final : public Asset {
  public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace dg
