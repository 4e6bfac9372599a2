#pragma once
// Expensive internal checks, compiled in by the OB_VALIDATE build switch (the
// CMake option of that name; on in the asan and clang presets, off in release).
//
// OB_VALIDATE_CHECK(cond, message): with validation on, a false `cond` logs
// "Validation failed: message (file:line)" as an error and aborts. With it off,
// `cond` is not evaluated (it must still compile, so a check cannot rot).
// kValidating lets a whole walk that only feeds checks compile out:
//     if constexpr (kValidating) CheckObjectLists();
//
// When a check deserves the switch: it confirms something the code assumes and
// never reads back (two structures that must agree, a list with no stale entry),
// it has to walk a whole structure to do so (every object, every body, every
// frame), and that walk is too slow for a release frame but small next to what
// the sanitizers already cost. A cheap check of a caller's mistake is not one:
// log it in every build with a message that names the fix (see World::LoadSceneNow).

#include <string_view>

namespace ob {

#if defined(OB_VALIDATE) && OB_VALIDATE
inline constexpr bool kValidating = true;
#else
inline constexpr bool kValidating = false;
#endif

// Logs the failed check with where it is, then aborts.
[[noreturn]] void ValidationFailed(std::string_view message, const char* file, int line);

}  // namespace ob

#if defined(OB_VALIDATE) && OB_VALIDATE
#define OB_VALIDATE_CHECK(cond, message)                                    \
    do {                                                                    \
        if (!(cond)) ::ob::ValidationFailed((message), __FILE__, __LINE__); \
    } while (false)
#else
#define OB_VALIDATE_CHECK(cond, message)    \
    do {                                    \
        static_cast<void>(sizeof(!(cond))); \
        static_cast<void>(sizeof(message)); \
    } while (false)
#endif
