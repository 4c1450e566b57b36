// Window: the SDL window and its OpenGL ES 3.0 context. A real 600 x 1000 window on the desktop,
// or, headless, SDL's offscreen video driver (EGL, no display needed) with the same context, so
// the GLES renderer runs unchanged in tests and CI.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

struct WindowOptions {
    int width = 600;
    int height = 1000;
    bool headless = false;  // offscreen video driver, nothing shown
    bool vsync = true;      // ignored when headless
    std::string title = "FIZZARO";
};

class Window {
  public:
    // Opens the window and makes its context current; nullptr (and *error) when that fails.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the default framebuffer (no-op cost when headless).
    void swap();
    bool headless() const { return headless_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The framebuffer's size in pixels, which the drawing fills whatever the window's size in
    // points. In a page it is first fitted to the canvas's shown size at the screen's pixel ratio,
    // so it stays sharp on high-density screens and follows the window and the ratio as they change;
    // while frames run over budget it is drawn smaller (BackingScale), down to the game's own size.
    // NOTE: called once a frame there: it also times the frames.
    void pixel_size(int& w, int& h);
    SDL_Window* sdl() const { return window_; }
    // Turns vertical sync on or off; false when the driver refuses.
    bool set_vsync(bool on);

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool headless_ = false;
    bool owns_video_ = false;
    int width_ = 0, height_ = 0;
};
