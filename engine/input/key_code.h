#pragma once
// Key codes and the set of keys held in one frame.
//
// The game reads the keys of its action table (arrows, Z, X, G, C, V, Space, P)
// and the back key (Escape, code 27). Every letter, Return, Backspace and Tab
// exist too so that a physical keyboard and menus have the usual keys. Codes are
// ASCII where ASCII has the key (Escape 27, Space 32, letters 'a'..'z'); the
// arrows sit above 255. Submit and Cancel are a game controller's A and B as the
// interface reads them (press the chosen button, go back); the same buttons also
// give the fight's Space and C, which the interface does not read, so a fighter's
// jump or grab never presses a button on screen. FocusLost is no key on a
// keyboard: the window taps it for one frame when it loses the focus, so the
// game can pause and a recording holds the moment.

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ob {

enum class KeyCode : uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // also the device's back key
    Space = 32,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Up = 256,
    Down,
    Right,
    Left,
    Submit,     // a controller's A, for the interface
    Cancel,     // a controller's B, for the interface
    FocusLost,  // tapped by the window when it loses the focus
};

// One past the largest code; sizes the key sets.
inline constexpr int kKeyCodeLimit = 263;

// Every code above except None, in code order.
std::span<const KeyCode> AllKeyCodes();

// The key's name as written in recordings and logs: "Left", "Escape", "Z"...
std::string_view KeyName(KeyCode key);
// The key with that name (exact spelling, as KeyName writes it).
std::optional<KeyCode> KeyFromName(std::string_view name);

// A set of held keys. Codes outside the table are ignored by Set and never held.
class KeySet {
  public:
    bool Has(KeyCode key) const {
        auto i = static_cast<size_t>(key);
        return i < bits_.size() && bits_[i];
    }
    void Set(KeyCode key, bool held = true) {
        auto i = static_cast<size_t>(key);
        if (i > 0 && i < bits_.size()) bits_[i] = held;
    }
    void Clear() { bits_.reset(); }
    bool Empty() const { return bits_.none(); }
    size_t Count() const { return bits_.count(); }
    KeySet& operator|=(const KeySet& o) {
        bits_ |= o.bits_;
        return *this;
    }
    // Keys in this set and not in `o`.
    KeySet Minus(const KeySet& o) const {
        KeySet r;
        r.bits_ = bits_ & ~o.bits_;
        return r;
    }
    bool operator==(const KeySet&) const = default;

  private:
    std::bitset<kKeyCodeLimit> bits_;
};

}  // namespace ob
