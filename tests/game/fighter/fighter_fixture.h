#pragma once
// A headless gameplay world for fighter tests: the game's content and project
// settings, physics, animation, scripted input and sound, with every component
// registered. LoadStreet() plays the real gameplay scene "Brawl": its level
// driver spawns the hero and the camera follows it.

#include <memory>
#include <string>
#include <vector>

#include "../audio/sound_fixture.h"
#include "engine/anim/animator_component.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/sources.h"
#include "engine/physics/physics_components.h"
#include "game/audio/make_noise.h"
#include "game/control/enemy_control.h"
#include "game/control/player_control.h"
#include "game/fighter/character_control.h"
#include "game/level/game_play_manager.h"
#include "game/register.h"

namespace ob::test {

class FighterFixture : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        Content::SetRoot(OB_CONTENT_DIR);
        world.SetProject(ProjectSettings::Load((Content::Root() / "project.json").string()));
        RegisterEverything();
        input = std::make_unique<InputSystem>(world);
        input->AddSource(&script);
        physics = std::make_unique<PhysicsSystem>(world);
        animation = std::make_unique<AnimationSystem>(world);
    }
    void TearDown() override {
        SoundFixture::TearDown();
        animation.reset();
        physics.reset();
        input.reset();
    }

    // The gameplay scene with its hero, settled on the street. The enemies placed
    // in the street stay only `withEnemies`; otherwise the hero is alone.
    void LoadStreet(bool withEnemies = false) {
        world.LoadSceneNow("Brawl");
        if (!withEnemies) {
            for (EnemyControl* e : world.FindObjectsOfType<EnemyControl>(true))
                world.Destroy(e->gameObject());
        }
        gm = world.FindObjectOfType<GamePlayManager>();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->_playerControl);
        player = gm->_playerControl.Get();
        hero = player->_characterControl.Get();
        ASSERT_NE(hero, nullptr);
        Simulate(0.6);  // on its feet, and the bounds are on
    }
    int Layer(const char* name) const { return *world.project().LayerIndex(name); }
    // A static slab of street whose top face is at `top`, spanning z0..z1.
    GameObject* Slab(const std::string& name, float top, float z0, float z1, float height = 1) {
        GameObject* o = world.CreateObject(name);
        o->SetLayer(Layer("Environment"));
        o->transform()->SetPosition({0, top - height / 2, (z0 + z1) / 2});
        o->AddComponent<BoxCollider>()->size = {14, height, z1 - z0};
        return o;
    }
    // Moves the hero (body included, velocity dropped) and lets it settle.
    void PlaceHero(Vec3 at, double settle = 0.3) {
        hero->transform()->SetPosition(at);
        if (auto* body = hero->GetComponent<Rigidbody>()) body->SetVelocity({});
        Simulate(settle);
    }
    // A fighter that is not the hero, built in code with no animator, released
    // and given the level driver (as the enemy set-up will do).
    CharacterControl* OtherFighter(Vec3 at) {
        GameObject* o = world.CreateObject("Brawler");
        o->SetLayer(Layer("Enemy"));
        o->transform()->SetPosition(at);
        auto* body = o->AddComponent<Rigidbody>();
        body->mass = 4;
        body->freezeRotation = true;
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.88f, 0};
        auto* f = o->AddComponent<CharacterControl>();
        Log::SetQuiet(true);
        Log::SetSink([this](LogLevel, std::string_view m) { log.emplace_back(m); });
        f->InitProc();
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        f->_gamePlayManager = gm;
        f->_stayInStage = true;
        return f;
    }
    Animator* HeroAnimator() const { return hero->_animator.Get(); }
    // The sounds started from now on, without take suffixes.
    void ForgetSounds() { device.started.clear(); }
    std::vector<std::string> Sounds() const { return device.StartedSounds(); }

    ScriptedInput script;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<AnimationSystem> animation;
    GamePlayManager* gm = nullptr;
    PlayerControl* player = nullptr;
    CharacterControl* hero = nullptr;
    std::vector<std::string> log;  // what OtherFighter's set-up logged
};

}  // namespace ob::test
