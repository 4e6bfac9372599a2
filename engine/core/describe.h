#pragma once
// What a class needs in its header to list its designer fields in a file of its
// own: the names of the description types, and EnumTraits for its enumerations.
// The header stays free of the JSON library; only the file that defines
// Describe (a `*_fields.cpp`) includes engine/core/field_codec.h or
// engine/core/component_registry.h.
//
//   class CamShake : public Component {
//     public:
//       static void Describe(ComponentDesc<CamShake>& d);  // cam_shake_fields.cpp
//   };
//   struct AttackO {
//       static void Describe(RecordDesc<AttackO>& d);
//   };

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "engine/core/json_fwd.h"

namespace ob {

struct LoadContext;

// How a field of type T reads from JSON (engine/core/field_codec.h). A type with
// a notation of its own specialises it beside itself:
//   template <> struct FieldCodec<Gradient> {
//       static void Read(const Json& j, Gradient& out, LoadContext& ctx);
//   };
template <class T, class = void>
struct FieldCodec;

// The designer fields of a record (a nested value or a shared asset).
template <class R>
class RecordDesc;

// The designer fields and named operations of a component type.
template <class T>
class ComponentDesc;

// Specialise with the names of E's values 0..N-1, in order:
//   template <> struct EnumTraits<AnimStates> { static constexpr const char* names[] = {"IDLE", ...}; };
template <class E>
struct EnumTraits;

template <class E, class = void>
struct HasEnumTraits : std::false_type {};
template <class E>
struct HasEnumTraits<E, std::void_t<decltype(EnumTraits<E>::names)>> : std::true_type {};

template <class E>
const char* EnumName(E value) {
    auto i = static_cast<size_t>(value);
    constexpr size_t n = std::size(EnumTraits<E>::names);
    return i < n ? EnumTraits<E>::names[i] : "?";
}

}  // namespace ob
