// Component types: the fields a type describes beside itself, and registering again.
#include "engine/core/component_registry.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

struct Dial : Component {
    int turns = 0;
    float tension = 0;
    static void Describe(ComponentDesc<Dial>& d) { d.field("turns", &Dial::turns); }
};

struct Plain : Component {
    int value = 0;
};

std::vector<std::string> FieldNames(const std::string& type) {
    std::vector<std::string> names;
    for (const auto& [name, read] : ComponentRegistry::Get().Find(type)->fields)
        names.push_back(name);
    return names;
}

// [Content][Registry] Registering a type by name takes the fields its Describe
// lists, reads them into the member they name, and registering again starts
// from the description alone (fields added by hand are gone).
TEST(ComponentRegistry, RegisterTakesTheFieldsTheTypeDescribes) {
    Register<Dial>("Dial").field("tension", &Dial::tension);
    EXPECT_EQ(FieldNames("Dial"), (std::vector<std::string>{"tension", "turns"}));

    const ComponentType* type = ComponentRegistry::Get().Find("Dial");
    std::unique_ptr<Component> made = type->create();
    LoadContext ctx("dial.json");
    type->fields.at("turns")(*made, Json(7), ctx);
    EXPECT_EQ(static_cast<Dial&>(*made).turns, 7);

    Register<Dial>("Dial");
    EXPECT_EQ(FieldNames("Dial"), (std::vector<std::string>{"turns"}));
    Register<Plain>("Plain");
    EXPECT_TRUE(FieldNames("Plain").empty());
}

}  // namespace
}  // namespace ob
