/*
 * Converts between key codes and their names from one table built at compile time. Both lookups
 * scan the same rows, so a name written by one reads back as the same code through the other, and
 * the list of all codes is derived from those rows too.
 */
#include "engine/input/key_code.h"

#include <array>

namespace ob {
namespace {

struct Named {
    KeyCode key;
    std::string_view name;
};

// Rows stand in code order, which is also the order in which a recording lists held keys. The size
// must match the row count: a spare slot would hold None with an empty name.
constexpr std::array<Named, 38> kNames{{
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Up, "Up"},
    {KeyCode::Down, "Down"},
    {KeyCode::Right, "Right"},
    {KeyCode::Left, "Left"},
    {KeyCode::Submit, "Submit"},
    {KeyCode::Cancel, "Cancel"},
    {KeyCode::FocusLost, "FocusLost"},
}};

constexpr std::array<KeyCode, kNames.size()> MakeAll() {
    std::array<KeyCode, kNames.size()> all{};
    for (size_t i = 0; i < kNames.size(); ++i)
        all[i] = kNames[i].key;
    return all;
}
constexpr auto kAll = MakeAll();
// Up is 256 and FocusLost 262, so the limit is 263. A code at or past the limit would be dropped
// by KeySet::Set without a sign.
static_assert(static_cast<int>(KeyCode::FocusLost) + 1 == kKeyCodeLimit);

}  // namespace

std::span<const KeyCode> AllKeyCodes() {
    return kAll;
}

std::string_view KeyName(KeyCode key) {
    for (const Named& n : kNames)
        if (n.key == key) return n.name;
    return "None";
}

// "None" has no row, so it gives nullopt although KeyName can return it.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const Named& n : kNames)
        if (n.name == name) return n.key;
    return std::nullopt;
}

}  // namespace ob
