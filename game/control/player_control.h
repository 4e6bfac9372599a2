#pragma once
// The hero's controller, beside CharacterControl on every hero object. It is the
// hero's catalogue entry (name, portrait, id, prices, base stats), it turns the
// base stats and the saved upgrade counts into the stats the fighter uses, and in
// play it is the hero's brain: every frame it reads the input kit and turns the
// axes and keys into fighter commands.
//
// Input (the keyboard, a controller and the on-screen joystick all report the
// same names): axes "Keyboard Left-Right" and "Keyboard Up-Down"; V held defends,
// Z punches, X kicks, G role-fights, C grabs, Space jumps, P powers up; an arrow
// held wakes the hero after a revive, Left or Right pressed with X or G aims back.

#include <string>

#include "engine/core/describe.h"
#include "engine/core/object.h"

namespace ob {

class CharacterControl;

class PlayerControl : public Component {
  public:
    // The designer fields the content loader reads (player_control_fields.cpp).
    static void Describe(ComponentDesc<PlayerControl>& d);

    // ---- catalogue entry (designer)
    std::string _name;
    std::string _portrait;  // the portrait sprite, by name ("portrait_hero")
    int _id = 0;            // its decimal text prefixes the hero's saved keys
    bool _unlocked = false;
    int _price = 0;  // in oranges
    int _healthUpPrice = 20;
    int _weaponTecUpPrice = 15;
    int _punchUpgradePrice = 30;
    int _kickUpgradePrice = 35;
    float _health = 25;
    float _punchPower = 5;
    float _kickPower = 5;
    float _weaponTecnique = 1;
    int _eskivFreq = 30;  // chance in percent that the hero dodges an incoming hit

    // ---- upgraded stats (computed by SetValues, never saved)
    float _healthU = 0;
    float _weaponTecniqueU = 0;
    float _punchPowerU = 0;
    float _kickPowerU = 0;

    // ---- run time
    bool _inactive = false;          // the hero cannot be hurt
    bool _waitForInput = false;      // set with _inactive by the in-game screens; the first input clears both
    bool _powerUpCharacter = false;  // power-up requested by the full power-up bar
    bool _poweredUp = false;         // in power-up mode
    Ref<CharacterControl> _characterControl;
    Vec3 _axis{};  // this frame's movement input: x = up-down, y = 0, z = left-right

    // Set-up routine, run once by the level driver after the hero object was
    // created: finds the fighter on the same object and runs its set-up (which
    // calls SetValues). Without a CharacterControl the log says so and nothing runs.
    void InitProc();
    // Recomputes the four upgraded stats from the base stats and the saved upgrade
    // counts (health +0.5 per upgrade, the others +0.2).
    void SetValues();
    // The per-frame routine, called by the fighter's per-frame step while the
    // fighter runs: the power-up start, then (unless powering up) Combat and,
    // unless a back attack was started or still runs, Movemet.
    void TickProc();
    // Reads the axes, wakes a waiting hero on an arrow, then performs the first
    // action of the table that matches (V held, V released, Z, X, G, C, Space).
    void Combat();
    // Facing from the left-right axis (outside ±0.2), the dead zone, turning,
    // the walk blend and the move.
    void Movemet();

    // Makes the hero unhurtable for `delay` seconds of scaled time; a later call
    // replaces the pending end (the named call "CancelInactive").
    void MakeInaktive(float delay);
    // Ends the unhurtable window, unless the hero is dead or waits for input.
    void CancelInactive();
    // Cancels a pending CancelInactive without touching the flags.
    void CancelInactiveInvoke();
    // A waiting hero is woken by its first input: both flags cleared.
    void WaitforInput();
    // Brings a dead hero back for a revive: full health, the animator's death and
    // knock-down flags cleared, IDLE, triggers reset, the HUD updated.
    // _inactive and _waitForInput are left to the screen that follows.
    void Reset();

  private:
    void StartPowerUp(CharacterControl& fighter);
};

}  // namespace ob
