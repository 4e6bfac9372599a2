#pragma once
// Everything a running game needs around its world: the engine's systems in
// frame order (input, physics, animation, UI, sound, preferences), the sound
// bank and mixer on the chosen audio back end, and the registrations that let
// content name every component. A Session builds one for a run on either back
// end; tests of whole scenes can build one too.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/anim/animator_component.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/device/game_services.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/physics/physics_components.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_system.h"
#include "engine/ui/widgets.h"
#include "game/audio/sound_system.h"
#include "game/fighter/fighter_trace.h"

namespace ob {

// The choices the menus hand to a level, given directly (command line, tests):
// the level number, the difficulty (saved, as the menu saves it) and the hero by
// its catalogue id (a template in content/templates/heroes). An unknown hero id
// throws ContentError.
struct RunChoices {
    std::optional<int> level;
    std::optional<int> difficulty;
    std::optional<int> hero;
};
void ApplyRunChoices(const RunChoices& choices);

class Runtime {
  public:
    // `audio` is the back end sound goes to (headless or SDL); the runtime owns it.
    // `prefsFolder` holds the saved progress. Loads content/project.json (throws
    // ContentError). `soundRate` is the sample rate the bank synthesises at: a
    // headless run that nobody listens to makes its clips at a low rate, which
    // keeps every clip's length (all the headless back end needs) at a fraction
    // of the cost.
    Runtime(std::unique_ptr<AudioBackend> audio, const std::filesystem::path& prefsFolder,
            int soundRate = SoundBank::kDefaultSampleRate);
    ~Runtime();

    // Makes `d` the game's device (Device::Current()). The runtime starts with
    // one on content/settings.json (throws ContentError) that traces what it
    // would open instead of opening it. The ad network (AdNetwork::Current(), the
    // house network with the creatives of content/ads) is made anew on the
    // device's settings.
    void SetDevice(std::unique_ptr<Device> d);

    World world;
    Prefs prefs;
    PrefsFlusher prefsFlusher;
    InputSystem input;
    PhysicsSystem physics;
    AnimationSystem animation;
    UiSystem ui;
    std::unique_ptr<AudioBackend> audioBackend;
    AudioMixer mixer;
    SoundBank bank;
    SoundSystem sound;
    FighterTrace fighters;
    std::unique_ptr<Device> device;
    // The cross-promotion downloads; completions arrive in phase 1 of a frame.
    HttpClient http;
    std::unique_ptr<AdNetwork> ads;
    // Started by the services initialiser of the start-up scenes; the device's
    // own start checks the product settings.
    GameServices services;
};

}  // namespace ob
