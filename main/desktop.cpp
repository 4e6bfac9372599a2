#include "main/desktop.h"

#include <chrono>
#include <cstdio>

#include <SDL.h>

#include "app/session.h"
#include "engine/input/touch_controls.h"
#include "engine/render/scene_render.h"
#include "engine/sdl/audio_sdl.h"
#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/input_sdl.h"
#include "engine/sdl/window.h"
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
    AddGameSprites(UiSprites());
    auto renderer = GlRenderer::Create(*window, UiSprites(), {}, &error);
    if (!renderer) {
        std::fprintf(stderr, "orangebrawl: cannot draw: %s\n", error.c_str());
        return 2;
    }

    Session session(opt.run, std::make_unique<SdlAudioBackend>());
    Runtime& rt = session.runtime();
    rt.bank.MakeAll();  // no clip is made mid-fight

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
        double dt = screenshot || session.fixedStep() ? 1.0 / 60.0
                                                      : std::chrono::duration<double>(now - last).count();
        last = now;
        world.RunFrame(dt);
        if (screenshot && (render.screenshotTaken() || !render.screenshotError().empty())) break;
    }
    session.Finish();
    if (screenshot && !render.screenshotTaken()) {
        std::fprintf(
            stderr, "orangebrawl: no screenshot written: %s\n",
            render.screenshotError().empty() ? "the window closed first" : render.screenshotError().c_str());
        return 1;
    }
    return 0;
}

}  // namespace ob
