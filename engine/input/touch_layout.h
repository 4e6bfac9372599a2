#pragma once
// The on-screen controls' layout as content: a JSON document with the joystick
// and the buttons, read strictly like every content file.
//
//   {
//     "joystick": {"center": [260, 820], "radius": 130,
//                  "fixedArea": {"x": 60, "y": 620, "w": 400, "h": 400},
//                  "dynamicArea": {"x": 0, "y": 300, "w": 900, "h": 780},
//                  "arrowThreshold": 0.5},
//     "buttons": [{"name": "Punch", "key": "Z", "rect": {"x": 1520, "y": 560, "w": 180, "h": 180}}]
//   }
//
// Keys are written by name, as recordings write them ("Z", "Space", "Left").
// An unknown field, a wrong type or an unknown key fails, and so does a layout
// that cannot work: a joystick without travel or without an area, a button
// without a name, a key or a size, or two buttons with one name. Errors read
// "<file>: <json path>: <reason>" (ContentError).

#include <string>

#include "engine/core/json_fwd.h"
#include "engine/input/touch_controls.h"

namespace ob {

// Reads a layout document; `file` names it in errors.
TouchLayout ReadTouchLayout(const Json& document, const std::string& file);
// Reads content/<assetPath>.json.
TouchLayout LoadTouchLayout(const std::string& assetPath);

}  // namespace ob
