// The preferences file decoder on any bytes: it never crashes, a refusal leaves
// nothing behind and says why, and whatever it accepts encodes to a text that
// decodes to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ob::PrefsMap values;
    std::string error;
    if (!ob::DecodePrefs(text, values, error)) {
        if (!values.empty() || error.empty()) std::abort();
        return 0;
    }
    ob::PrefsMap again;
    if (!ob::DecodePrefs(ob::EncodePrefs(values), again, error) || again != values) std::abort();
    return 0;
}
