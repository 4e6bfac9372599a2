#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context (loaded
// through libepoxy), resizable, windowed or fullscreen, with or without vsync.
//
//   std::string error;
//   auto window = Window::Open({.title = "orangebrawl", .width = 1280, .height = 720}, &error);
//   while (!window->CloseRequested()) {
//       SDL_Event e;
//       while (SDL_PollEvent(&e)) { window->HandleEvent(e); input.HandleEvent(e); }
//       ... renderer.BeginFrame(); renderer.Draw(frame); renderer.Present();
//   }
//
// Main thread only. The window starts SDL's video subsystem (SDL counts its
// users) and stops it when destroyed.

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace ob {

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRenderer(const std::string& rendererName);

struct WindowOptions {
    std::string title = "orangebrawl";
    int width = 1280;  // window size in screen units (desktop fullscreen ignores it)
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // borderless, at the desktop's resolution
    bool vsync = true;
    bool hidden = false;  // never shown: offscreen rendering for screenshots and benchmarks
    // Antialiasing samples; 0 for none, kAutoMsaa for 4 on a GPU and none on a
    // software rasteriser (where it costs more than the whole scene). Falls back
    // to none when unavailable.
    int msaaSamples = kAutoMsaa;
    static constexpr int kAutoMsaa = -1;
};

class Window {
  public:
    // Opens the window and makes its GL context current. Returns nullptr with a
    // reason in `error` when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a window with an OpenGL 3.3 context can be opened here (a display,
    // or SDL's offscreen driver, and a driver that offers GL 3.3). It opens and
    // closes a small hidden window to find out: tests and benchmarks ask once.
    static bool DisplayAvailable();

    // Takes the window's own events (resize, close); returns true when the event
    // was one of them. Other events are left to the caller (input).
    bool HandleEvent(const SDL_Event& event);
    bool CloseRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    // The size of the GL drawable in pixels (what the renderer draws into).
    int PixelWidth() const;
    int PixelHeight() const;

    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const { return fullscreen_; }
    // Returns false when the driver refuses the setting.
    bool SetVsync(bool vsync);
    bool Vsync() const { return vsync_; }
    int MsaaSamples() const { return msaaSamples_; }

    // Shows the frame drawn into the back buffer.
    void SwapBuffers();

    SDL_Window* Handle() const { return window_; }
    // The GL implementation, for logs and reports: "vendor / renderer / version".
    std::string GlDescription() const;
    // Whether the context renders on the CPU (Mesa's llvmpipe or softpipe).
    bool SoftwareRasterizer() const;

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    int msaaSamples_ = 0;
};

}  // namespace ob
