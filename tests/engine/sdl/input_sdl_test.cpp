// SDL's input events as the input kit sees them, sent by hand (no device needed).

#include "engine/sdl/input_sdl.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace ob {
namespace {

class SdlInputEvents : public ::testing::Test {
  protected:
    SdlInputEvents() { sdl.SetWindowSize(960, 540); }  // half the reference size

    bool Key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return sdl.HandleEvent(e);
    }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        sdl.HandleEvent(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sdl.HandleEvent(e);
    }
    void Button(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(b);
        sdl.HandleEvent(e);
    }
    void Stick(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        sdl.HandleEvent(e);
    }
    const InputFrame& Poll() {
        input.Poll();
        return input.current();
    }

    // The joystick at the lower left, a punch and a jump button at the lower right.
    static TouchLayout Layout() {
        TouchLayout layout;
        layout.joystick.center = {260, 820};
        layout.joystick.radius = 130;
        layout.joystick.fixedArea = {60, 620, 400, 400};
        layout.joystick.dynamicArea = {0, 300, 900, 780};
        layout.buttons = {{"Punch", KeyCode::Z, {1520, 560, 180, 180}},
                          {"Jump", KeyCode::Space, {1720, 760, 180, 180}}};
        return layout;
    }

    World world;
    InputSystem input{world};
    TouchControls touch{Layout()};
    SdlInput sdl{input, &touch, false};
};

// [Sdl][Input] Key symbols become the game's keys; auto-repeat is no new press;
// keys without a code are left to others.
TEST_F(SdlInputEvents, KeysTranslateAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_z, KeyCode::Z},
                          {SDLK_a, KeyCode::A},
                          {SDLK_v, KeyCode::V},
                          {SDLK_LEFT, KeyCode::Left},
                          {SDLK_UP, KeyCode::Up},
                          {SDLK_SPACE, KeyCode::Space},
                          {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_KP_ENTER, KeyCode::Return}};
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName(c.key));
        EXPECT_TRUE(Key(c.sym, true));
        EXPECT_TRUE(Poll().keys.Has(c.key));
        EXPECT_TRUE(input.GetKeyDown(c.key));
        EXPECT_TRUE(Key(c.sym, true, true));
        Poll();
        EXPECT_FALSE(input.GetKeyDown(c.key));
        Key(c.sym, false);
        Poll();
        EXPECT_TRUE(input.GetKeyUp(c.key));
    }
    EXPECT_FALSE(Key(SDLK_F5, true));
    EXPECT_TRUE(Poll().keys.Empty());
}

// [Sdl][Input] The mouse is pointer 0 in reference space; a finger is a pointer
// of its own even with finger id 0; mouse events made from touches are ignored.
TEST_F(SdlInputEvents, MouseAndFingersAreSeparatePointers) {
    // Punch is at 1520..1700 x 560..740 in the reference space: (775, 325) in
    // a half-size window is (1550, 650).
    Mouse(SDL_MOUSEBUTTONDOWN, 775, 325);
    EXPECT_TRUE(touch.FindButton("Punch")->pressed);
    Finger(SDL_FINGERDOWN, 0, 1800.0f / 1920, 850.0f / 1080);  // Jump
    Mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID);     // SDL's copy of a touch
    InputFrame f = Poll();
    EXPECT_TRUE(f.keys.Has(KeyCode::Z));
    EXPECT_TRUE(f.keys.Has(KeyCode::Space));
    Finger(SDL_FINGERUP, 0, 1800.0f / 1920, 850.0f / 1080);
    f = Poll();
    EXPECT_TRUE(f.keys.Has(KeyCode::Z));
    EXPECT_FALSE(f.keys.Has(KeyCode::Space));
    Mouse(SDL_MOUSEMOTION, 10, 10);  // dragged off the button
    EXPECT_FALSE(Poll().keys.Has(KeyCode::Z));

    Finger(SDL_FINGERDOWN, 9, 260.0f / 1920, 820.0f / 1080);  // the fixed joystick's centre
    Finger(SDL_FINGERMOTION, 9, 390.0f / 1920, 820.0f / 1080);
    EXPECT_NEAR(Poll().leftRight, 1.0f, 1e-4f);
}

// [Sdl][Input] In Auto the on-screen controls show while the game is played by
// pointer and hide when a key, a controller button or a pushed stick plays; a
// stick's drift leaves them, and Always shows them whatever is used.
TEST_F(SdlInputEvents, TheControlsShowOnlyWhileAPointerPlays) {
    touch.SetOverlay(TouchOverlay::Auto);
    EXPECT_FALSE(touch.visible()) << "the desktop starts without them";
    Mouse(SDL_MOUSEBUTTONDOWN, 775, 325);
    EXPECT_TRUE(touch.visible());
    EXPECT_TRUE(touch.FindButton("Punch")->pressed) << "the click that shows them also plays";
    Mouse(SDL_MOUSEBUTTONUP, 775, 325);
    Key(SDLK_z, true);
    EXPECT_FALSE(touch.visible());
    Key(SDLK_z, false);
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    EXPECT_TRUE(touch.visible());
    Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    Stick(4, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // drift
    EXPECT_TRUE(touch.visible());
    Stick(4, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_FALSE(touch.visible());
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Button(4, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_FALSE(touch.visible());

    touch.SetOverlay(TouchOverlay::Always);
    Key(SDLK_x, true);
    EXPECT_TRUE(touch.visible());
    touch.SetEnabled(false);
    EXPECT_FALSE(touch.visible()) << "disabled controls are never drawn";
}

// [Sdl][Input] A controller heard from becomes a source of its own: buttons and
// the stick (SDL's y grows downward) come through (Start is the back key that
// pauses); unplugging it lets go.
TEST_F(SdlInputEvents, ControllersComeAndGo) {
    Button(3, SDL_CONTROLLER_BUTTON_A, true);
    Stick(3, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Button(4, SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(sdl.controllerCount(), 2u);
    InputFrame f = Poll();
    EXPECT_TRUE(f.keys.Has(KeyCode::Space));
    EXPECT_TRUE(f.keys.Has(KeyCode::Escape));
    EXPECT_TRUE(f.keys.Has(KeyCode::Up));
    EXPECT_EQ(f.upDown, 1.0f);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    sdl.HandleEvent(removed);
    EXPECT_EQ(sdl.controllerCount(), 1u);
    f = Poll();
    EXPECT_FALSE(f.keys.Has(KeyCode::Space));
    EXPECT_EQ(f.upDown, 0.0f);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
}

// [Sdl][Input] Losing the window's focus lets go of keys, pointers and buttons.
TEST_F(SdlInputEvents, FocusLostLetsGoOfEverything) {
    Key(SDLK_v, true);
    Mouse(SDL_MOUSEBUTTONDOWN, 775, 325);
    Button(1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    EXPECT_EQ(Poll().keys.Count(), 2u);  // V twice, Z
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(sdl.HandleEvent(e));
    // Everything let go; only the focus-lost tap, for one poll.
    InputFrame lost = Poll();
    EXPECT_TRUE(lost.keys.Has(KeyCode::FocusLost));
    EXPECT_EQ(lost.keys.Count(), 1u);
    EXPECT_TRUE(Poll().keys.Empty());
    Finger(SDL_FINGERUP, 2, 0.5f, 0.5f);  // an up that belongs to nothing
    EXPECT_TRUE(Poll().keys.Empty());
}

}  // namespace
}  // namespace ob
