/*
 * Holds the one asset cache, a function-local static built on the first call to Cache.
 */
#include "engine/core/assets.h"

namespace ob {

std::unordered_map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, Assets::KeyHash>&
Assets::Cache() {
    static std::unordered_map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, KeyHash>
        cache;
    return cache;
}

}  // namespace ob
