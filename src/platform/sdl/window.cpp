// SDL window + GLES 3.0 context. Headless runs pick SDL's offscreen driver (EGL) unless the caller
// already chose a video driver through SDL_VIDEODRIVER.
#include "platform/sdl/window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/gfx/backing_scale.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (o.headless && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::unique_ptr<Window> w(new Window());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
        w->owns_video_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the renderer's hidden-pixel passes, when the world is drawn here
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.headless) flags |= SDL_WINDOW_HIDDEN;
    w->window_ =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) return fail("SDL window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("OpenGL ES 3.0 context");
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->headless_ = o.headless;
    w->width_ = o.width, w->height_ = o.height;
    w->set_vsync(o.vsync && !o.headless);
    return w;
}

Window::~Window() {
    // Taken down in reverse order of creation; the null checks cover an open() that stopped
    // halfway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::set_vsync(bool on) {
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Window::pixel_size(int& w, int& h) {
#ifdef __EMSCRIPTEN__
    // NOTE: the page's address can ask for full sharpness always (?sharpness=full), slow or not.
    // clang-format off
    static const bool hold_full = EM_ASM_INT({ return /[?&]sharpness=full(&|$)/.test(location.search) ? 1 : 0; }) != 0;
    // clang-format on
    static BackingScale backing;
    static double last_ms = 0;
    const double now_ms = emscripten_get_now();
    if (last_ms > 0 && !hold_full) backing.frame(now_ms - last_ms);
    last_ms = now_ms;
    double css_w = 0, css_h = 0;
    int now_w = 0, now_h = 0;
    emscripten_get_element_css_size("#canvas", &css_w, &css_h);
    emscripten_get_canvas_element_size("#canvas", &now_w, &now_h);
    w = now_w, h = now_h;
    if (css_w < 1 || css_h < 1) return;  // not laid out (hidden): kept as it is
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // NOTE: WebGL's largest framebuffer is at least 4096 a side; the game is laid out in points.
    const double full_w = std::min(css_w * ratio, 4096.0), full_h = std::min(css_h * ratio, 4096.0);
    // Frames over budget draw fewer pixels, never fewer than the game's own (or the full size's, when less).
    backing.set_floor(std::min(1.0, std::max(width_ / full_w, height_ / full_h)));
    const int fit_w = std::max(1, static_cast<int>(std::lround(full_w * backing.scale())));
    const int fit_h = std::max(1, static_cast<int>(std::lround(full_h * backing.scale())));
    if (fit_w != now_w || fit_h != now_h) emscripten_set_canvas_element_size("#canvas", fit_w, fit_h);
    w = fit_w, h = fit_h;
#else
    SDL_GL_GetDrawableSize(window_, &w, &h);
#endif
}
