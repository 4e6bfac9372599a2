#include "main/desktop.h"

#include <chrono>
#include <cstdio>
#include <future>

#include <SDL.h>

#include "app/session.h"
#include "app/sound_cache.h"
#include "engine/device/system_platform.h"
#include "engine/input/touch_controls.h"
#include "engine/render/scene_render.h"
#include "engine/sdl/audio_sdl.h"
#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/input_sdl.h"
#include "engine/sdl/window.h"
#include "game/level/game_play_manager.h"
#include "game/ui/game_sprites.h"
#include "game/ui/game_touch_controls.h"

namespace ob {

int RunDesktop(const DesktopOptions& opt) {
    const bool screenshot = !opt.screenshotPath.empty();
    std::string error;
    WindowOptions wo;
    wo.width = opt.width;
    wo.height = opt.height;
    wo.fullscreen = opt.fullscreen;
    // A screenshot run steps fixed frames as fast as it can, so the picture is
    // the same every time.
    wo.vsync = !screenshot;
    // Opening the first window loads the graphics driver, which takes a good part
    // of the start; the UI's pictures are drawn on workers meanwhile, and the
    // session (content, data folder, sound device) and its sound bank are made on
    // another. SDL's sound starts here, on this thread, before its video does.
    auto sprites = std::async(std::launch::async, [] { AddGameSprites(UiSprites()); });
    // A window on a data folder another game holds plays without saving (see Prefs).
    Prefs::SetWhenInUse(Prefs::WhenInUse::PlayWithoutSaving);
    auto made = std::async(std::launch::async, [&opt, audio = std::make_unique<SdlAudioBackend>()]() mutable {
        auto session = std::make_unique<Session>(opt.run, std::move(audio));
        Runtime& rt = session->runtime();
        // Every clip is ready before the first frame: none is made mid-fight.
        FillSoundBank(rt.bank, CacheFolder(), rt.world.project().version);
        return session;
    });
    auto window = Window::Open(wo, &error);
    if (!window) {
        std::fprintf(stderr, "orangebrawl: cannot open a window: %s\n", error.c_str());
        return 2;
    }
    // Without a display SDL falls back to drawing off screen; a player would see
    // nothing, so only a screenshot run may go on.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !screenshot && driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        std::fprintf(stderr, "orangebrawl: there is no display to show the game on; run with --headless\n");
        return 2;
    }
    sprites.get();
    auto renderer = GlRenderer::Create(*window, UiSprites(), {}, &error);
    if (!renderer) {
        std::fprintf(stderr, "orangebrawl: cannot draw: %s\n", error.c_str());
        return 2;
    }

    const std::unique_ptr<Session> owned = made.get();
    Session& session = *owned;
    Runtime& rt = session.runtime();
    // Addresses open in the player's browser; the window keeps the screen awake
    // while the game asks it to.
    auto platform = std::make_unique<SystemPlatform>(SystemPlatform::Opening::Browser);
    platform->screenAwake = [](bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
    rt.device->SetPlatform(std::move(platform));

    TouchControls touch(LoadGameTouchLayout());
    touch.SetMode(rt.prefs.GetInt("Dj", 0) == 1 ? JoystickMode::Dynamic : JoystickMode::Fixed);
    // On a touch screen the controls are there from the start; on the desktop they
    // show once the mouse plays, or always when asked for.
    touch.SetOverlay(opt.touchControls ? TouchOverlay::Always : TouchOverlay::Auto,
                     SDL_GetNumTouchDevices() > 0);
    SdlInput input(rt.input, &touch);
    RenderSystem render(rt.world, *renderer);
    render.SetTouchControls(&touch);
    if (screenshot) render.ScreenshotAt(opt.screenshotFrame, opt.screenshotPath);
    FrameClock periods;  // from one frame to the next, waits for the display included
    if (opt.stats) render.ShowStats(&session.frameClock(), &periods);

    session.Start();
    World& world = rt.world;
    auto last = std::chrono::steady_clock::now();
    while (!window->CloseRequested() && !session.Over()) {
        input.SetWindowSize(window->PixelWidth(), window->PixelHeight());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (window->HandleEvent(e)) continue;
            // The mouse works the UI's buttons first; what they do not take goes
            // to the on-screen controls.
            if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION) {
                int wx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
                int wy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window->Handle(), &ww, &wh);
                Canvas::SetScreenSize(ww, wh);
                Vec2 at = Canvas::ScreenToCanvas({static_cast<float>(wx), static_cast<float>(wy)});
                if (e.type == SDL_MOUSEBUTTONDOWN && rt.ui.PointerDown(0, at)) continue;
                if (e.type == SDL_MOUSEBUTTONUP) rt.ui.PointerUp(0, at);
                if (e.type == SDL_MOUSEMOTION) rt.ui.PointerMove(0, at);
            }
            input.HandleEvent(e);
        }
        auto now = std::chrono::steady_clock::now();
        // Screenshots, replays and recorded runs step the fixed frame.
        const double elapsed = std::chrono::duration<double>(now - last).count();
        double dt = screenshot || session.fixedStep() ? 1.0 / 60.0 : elapsed;
        last = now;
        // The on-screen controls play a level: they work only in a scene with a
        // level driver, with the joystick the settings saved last.
        touch.SetEnabled(world.FindObjectOfType<GamePlayManager>() != nullptr);
        touch.SetMode(rt.prefs.GetInt("Dj", 0) == 1 ? JoystickMode::Dynamic : JoystickMode::Fixed);
        periods.Add(elapsed);
        session.frameClock().Time([&] { world.RunFrame(dt); });
        if (screenshot && (render.screenshotTaken() || !render.screenshotError().empty())) break;
    }
    const bool recorded = session.Finish();
    if (screenshot && !render.screenshotTaken()) {
        std::fprintf(
            stderr, "orangebrawl: no screenshot written: %s\n",
            render.screenshotError().empty() ? "the window closed first" : render.screenshotError().c_str());
        return 1;
    }
    if (!recorded) {
        std::fprintf(stderr, "orangebrawl: the recording %s could not be written\n",
                     opt.run.recordPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace ob
