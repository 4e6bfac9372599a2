#pragma once
// Shared assets by path: loaded once per (type, path) and shared read-only by
// every object that names them.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace ob {

// How an asset type loads from its path. The default (engine/core/field_codec.h)
// reads content/<path>.json into a record with Describe; other assets (clips,
// controllers, templates, sprites, sounds) specialise AssetLoader<T> beside the
// type, before anything loads one. A record whose header should not see the JSON
// library specialises it too and defines Load with LoadRecordAsset<T>.
template <class T, class = void>
struct AssetLoader {
    static std::shared_ptr<T> Load(const std::string& path);
};

class Assets {
  public:
    // Loads once per (type, path) and shares the result read-only.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto& cache = Cache();
        auto it = cache.find(key);
        if (it != cache.end()) return std::static_pointer_cast<const T>(it->second);
        std::shared_ptr<const T> loaded = AssetLoader<T>::Load(path);
        cache[key] = loaded;
        return loaded;
    }
    // Forgets every cached asset (tests, or content reloads).
    static void Clear() { Cache().clear(); }

  private:
    struct KeyHash {
        size_t operator()(const std::pair<std::type_index, std::string>& k) const {
            return k.first.hash_code() ^ std::hash<std::string>()(k.second);
        }
    };
    static std::unordered_map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, KeyHash>&
    Cache();
};

}  // namespace ob
