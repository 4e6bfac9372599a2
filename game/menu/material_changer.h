#pragma once
// Dresses a fighter's model in the look chosen on the menu's hero screen: every
// time its object becomes active, the mannequin on the same object takes the
// material set of the look saved under "CurrentCarNo".
//
// A material set lists the colours of the mannequin's cloth, in this order:
// shirt, trousers, shoes, hair, gloves. A shorter list leaves the later parts as
// the template made them; skin and build are the hero's own.

#include <vector>

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ob {

struct MannequinStyle;

struct MaterialData {
    static void Describe(RecordDesc<MaterialData>& d);  // material_changer_fields.cpp
    std::vector<Color> mats;
};

// The style with the material set laid over it.
MannequinStyle Dressed(MannequinStyle style, const MaterialData& look);

class MaterialChanger_ : public Component {
  public:
    static void Describe(ComponentDesc<MaterialChanger_>& d);  // material_changer_fields.cpp
    std::vector<MaterialData> mats;                            // one look per index of the hero screen

    // Applies mats["CurrentCarNo"]; an index with no entry leaves the model as it
    // is (and says so in the log).
    void OnEnable() override;
};

}  // namespace ob
