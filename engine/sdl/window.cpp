#include "engine/sdl/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"

namespace ob {

namespace {

SDL_Window* CreateWithSamples(const WindowOptions& options, int samples, SDL_GLContext* context) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window == nullptr) return nullptr;
    *context = SDL_GL_CreateContext(window);
    if (*context == nullptr) {
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return window;
}

}  // namespace

bool IsSoftwareRenderer(const std::string& name) {
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

bool Window::DisplayAvailable() {
    // The only sure answer is to try: SDL may find an X server, Wayland, or an
    // offscreen EGL device, and a driver may still refuse OpenGL 3.3.
    WindowOptions probe;
    probe.width = probe.height = 64;
    probe.hidden = true;
    probe.resizable = false;
    probe.vsync = false;
    probe.msaaSamples = 0;
    return Open(probe, nullptr) != nullptr;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = why;
        return nullptr;
    };
    if (options.width <= 0 || options.height <= 0)
        return fail("window size must be positive, got " + std::to_string(options.width) + "x" +
                    std::to_string(options.height));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());

    std::unique_ptr<Window> window(new Window());
    SDL_GLContext context = nullptr;
    const bool automatic = options.msaaSamples == WindowOptions::kAutoMsaa;
    int samples = automatic ? 0 : std::max(0, options.msaaSamples);
    window->window_ = CreateWithSamples(options, samples, &context);
    if (window->window_ != nullptr && automatic) {
        // Only a live context tells what renders, so the first one is opened
        // without antialiasing: asking a software rasteriser for multisampling
        // makes its first context several times slower to open (0.26-0.33 s
        // against 0.08-0.10 s for llvmpipe under Xvfb), and on the CPU the game
        // keeps none anyway. A GPU gets a second window with 4 samples, which
        // costs it far less once the driver is loaded.
        const GLubyte* name = glGetString(GL_RENDERER);
        if (name == nullptr || !IsSoftwareRenderer(reinterpret_cast<const char*>(name))) {
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window->window_);
            samples = 4;
            window->window_ = CreateWithSamples(options, samples, &context);
        }
    }
    if (window->window_ == nullptr && samples > 0) {
        samples = 0;
        window->window_ = CreateWithSamples(options, 0, &context);
    }
    if (window->window_ == nullptr) {
        std::string why = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    window->context_ = context;
    window->fullscreen_ = options.fullscreen;
    int buffers = 0, granted = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted);
    window->msaaSamples_ = buffers > 0 ? granted : 0;
    if (epoxy_gl_version() < 33) {
        std::string why = "OpenGL 3.3 is needed, the driver offers " +
                          std::to_string(epoxy_gl_version() / 10) + "." +
                          std::to_string(epoxy_gl_version() % 10);
        return fail(why);  // the destructor closes the window
    }
    window->SetVsync(options.vsync);
    return window;
}

Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        return true;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    // Size changes need nothing here: the renderer reads the drawable size at
    // the start of every frame.
    return true;
}

int Window::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
    else
        Log::Warning(std::string("cannot change fullscreen mode: ") + SDL_GetError());
}

bool Window::SetVsync(bool vsync) {
    // Adaptive vsync first (tears rather than stalls on a late frame), then plain.
    bool ok = vsync ? (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)
                    : SDL_GL_SetSwapInterval(0) == 0;
    if (ok) vsync_ = vsync;
    return ok;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

bool Window::SoftwareRasterizer() const {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name != nullptr && IsSoftwareRenderer(reinterpret_cast<const char*>(name));
}

std::string Window::GlDescription() const {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VENDOR) + " / " + text(GL_RENDERER) + " / " + text(GL_VERSION);
}

}  // namespace ob
