// render_demo: draws the reference street scene with the desktop renderer and
// writes a screenshot, or shows it in a window.
//
//   render_demo --out street.png                  # offscreen, 1280x720
//   render_demo --window --width 1600 --height 900  # interactive; close to quit
//
// Prints one JSON line with the last frame's statistics.

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "engine/sdl/gl_renderer.h"
#include "engine/sdl/window.h"
#include "tools/render_demo/reference_scene.h"

// Parses the options, opens a window (hidden for offscreen use), then builds and draws the scene
// frame by frame. Returns 0 on success, 1 when the window, renderer or screenshot fails and 2 when
// neither --out nor --window is given; bad arguments leave through CLI11's own exit code.
int main(int argc, char** argv) {
    CLI::App app{"Draws the reference street scene"};
    std::string out;
    int width = 1280, height = 720, frames = 1, mannequins = 30, msaa = ob::WindowOptions::kAutoMsaa;
    float time = 1.0f, fov = 48, distance = 13, cameraHeight = 3;
    bool window = false, noUi = false;
    app.add_option("--out", out, "PNG file to write after the last frame");
    app.add_option("--width", width, "output width in pixels")->check(CLI::Range(16, 8192));
    app.add_option("--height", height, "output height in pixels")->check(CLI::Range(16, 8192));
    app.add_option("--frames", frames, "frames to draw (1/60 s apart)")->check(CLI::Range(1, 100000));
    app.add_option("--time", time, "scene time of the first frame, seconds");
    app.add_option("--mannequins", mannequins, "fighters in the crowd")->check(CLI::Range(0, 1000));
    // The range check applies to a value given on the command line, so the automatic default does
    // not have to lie within it.
    app.add_option("--msaa", msaa, "antialiasing samples (0 for none; default: 4 on a GPU, none in software)")
        ->check(CLI::Range(0, 16));
    app.add_option("--fov", fov, "vertical field of view, degrees")->check(CLI::Range(5.0f, 120.0f));
    app.add_option("--distance", distance, "camera distance from the hero, metres");
    app.add_option("--camera-height", cameraHeight, "camera height, metres");
    app.add_flag("--window", window, "show a window and run until it is closed");
    app.add_flag("--no-ui", noUi, "leave out the HUD");
    CLI11_PARSE(app, argc, argv);
    if (!window && out.empty()) {
        std::fprintf(stderr, "render_demo: give --out FILE or --window\n");
        return 2;
    }

    std::string error;
    ob::WindowOptions options;
    options.title = "orangebrawl render demo";
    options.width = width;
    options.height = height;
    // Offscreen drawing still goes through a window, just one that is not shown. Waiting for the
    // display's refresh would merely slow it down, so vsync is on for the interactive case alone.
    options.hidden = !window;
    options.vsync = window;
    options.resizable = window;
    options.msaaSamples = msaa;
    auto win = ob::Window::Open(options, &error);
    if (!win) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }
    ob::SpriteRegistry sprites;
    // The registry is filled before the renderer is created from it, and the same registry later
    // resolves the HUD's sprite names.
    ob::AddReferenceSprites(sprites);
    auto renderer = ob::GlRenderer::Create(*win, sprites, {}, &error);
    if (!renderer) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }

    ob::RenderFrame frame;
    ob::ReferenceSceneOptions scene;
    scene.mannequins = mannequins;
    scene.ui = !noUi;
    scene.fovY = fov;
    scene.cameraDistance = distance;
    scene.cameraHeight = cameraHeight;
    int status = 0;
    // With --window the loop ends when the window is closed and --frames is ignored; otherwise it
    // draws exactly that many frames.
    for (int f = 0; window ? !win->CloseRequested() : f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            win->HandleEvent(e);
        renderer->BeginFrame();
        // Scene time advances by frame number, not by the clock: from --time 1, frame 30 shows 1.5
        // s however long drawing took. That keeps offscreen pictures repeatable.
        scene.time = time + static_cast<float>(f) / 60.0f;
        // Read from the renderer on each frame rather than from --width and --height, because an
        // interactive window can be resized.
        scene.width = renderer->Stats().width;
        scene.height = renderer->Stats().height;
        ob::BuildReferenceScene(scene, sprites, frame);
        renderer->Draw(frame);
        bool last = !window && f == frames - 1;
        // Taken after Draw and before Present, since a buffer swap may leave the drawn picture
        // undefined. A failure sets the exit status, but the statistics are still printed.
        if (last && !out.empty() && !renderer->Screenshot(out, &error)) {
            std::fprintf(stderr, "render_demo: %s\n", error.c_str());
            status = 1;
        }
        renderer->Present();
    }
    const ob::RenderStats& s = renderer->Stats();
    std::printf(
        "{\"width\":%d,\"height\":%d,\"draw_calls\":%d,\"instances\":%d,\"culled\":%d,\"triangles\":%d,"
        "\"shadows\":%d,\"particles\":%d,\"ui_batches\":%d,\"text_runs\":%d,\"msaa\":%d,\"gl\":\"%s\"}\n",
        s.width, s.height, s.drawCalls, s.meshInstances, s.culledInstances, s.triangles, s.shadows,
        s.particleSprites, s.uiBatches, s.textRuns, win->MsaaSamples(), win->GlDescription().c_str());
    return status;
}
