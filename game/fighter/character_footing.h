#pragma once
// The footing rule of a fighter, as a pure function of what it stands on (the
// fighter applies it every frame, CharacterControl::KeepFooting):
//  - feet on another fighter (a head, a body lying or dead): slide off along the
//    street at kFootingSlideSpeed, away from the one below, or back the way it
//    faces when right on top, and never into a bound that holds it;
//  - AIR or KNOCKINGDOWN while standing still on the street (ground within
//    kFootingStreetReach, hardly any vertical speed) for kFootingRestToLand,
//    and not yet landed: land, as a contact with the street would have done. A landing contact can
//    be missed when the body never left the street or came down from a fighter
//    it was already touching the street beside.

#include "game/fighter/fighter_data.h"

namespace ob {

inline constexpr float kFootingSlideSpeed = 2.5f;   // along the street, units per second
inline constexpr float kFootingPerchDepth = 0.3f;   // soles this far below a body's top still rest on it
inline constexpr float kFootingRisingSpeed = 0.5f;  // a fighter rising faster is on its way up, not perched
inline constexpr float kFootingSlideRoom = 0.7f;    // room a slide needs before a bound
inline constexpr float kFootingStreetReach = 0.3f;  // ground ray reading of feet on the street
inline constexpr float kFootingStillSpeed = 0.05f;  // vertical speed of a body at rest
inline constexpr float kFootingRestToLand = 0.25f;  // seconds at rest before it counts as landed

struct FootingView {
    AnimStates state = AnimStates::IDLE;
    int direction = 1;
    bool onFighter = false;  // the soles rest on another fighter's body
    float belowDz = 0;       // this fighter's z minus the one below's
    float groundDistance = 0;
    float verticalSpeed = 0;
    float roomLeft = 1e9f, roomRight = 1e9f;  // to the bounds that hold it
    float restingFor = 0;                     // seconds at rest on the street so far
    bool landed = false;                      // it has touched down since it became airborne
    float dt = 0;
};

struct FootingStep {
    int slide = 0;  // -1, 0, +1 along the street
    bool land = false;
    float restingFor = 0;
};

FootingStep PlanFooting(const FootingView& view);

}  // namespace ob
