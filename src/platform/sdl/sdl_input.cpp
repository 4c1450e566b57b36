// SdlInput: SDL events to pointers, keys and text.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

// Turns SDL events into the pointers, keys, text, wheel and quit flag of an InputState. poll()
// drains SDL's queue through handle(), which remembers which finger owns which pointer, so that
// later motion and the lift reach the pointer given at touch-down. A separate event watch calls
// on_suspend_ without waiting for poll(). Edges are set here but not cleared, so the state needs
// begin_frame() between frames.
SdlInput::SdlInput(int w, int h) : w_(w), h_(h) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is a finger, not also the mouse
    SDL_StartTextInput();
    // SDL keeps the bare `this`, so the object must stay at its address until the destructor
    // removes the watch.
    SDL_AddEventWatch(&SdlInput::watch, this);
}

SdlInput::~SdlInput() {
    SDL_DelEventWatch(&SdlInput::watch, this);
    SDL_StopTextInput();
}

// SDL runs a watch as the event is added, not when it is polled; a mobile system may freeze or end
// the app before another poll. The return value of a watch is ignored.
int SdlInput::watch(void* self, SDL_Event* ev) {
    auto* in = static_cast<SdlInput*>(self);
    if ((ev->type == SDL_APP_WILLENTERBACKGROUND || ev->type == SDL_APP_TERMINATING) && in->on_suspend_)
        in->on_suspend_();
    return 0;
}

void SdlInput::poll(int frame, InputState& in) {
    (void)frame;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev, in);
}

// The used_ test is needed because finger_ keeps its old id after a lift.
int SdlInput::slot_of(std::int64_t finger) const {
    for (int i = 0; i < InputState::kPointers; ++i)
        if (used_[i] && finger_[i] == finger) return i;
    return -1;
}

// Only pointers that were held get a release edge. A finger still on the screen loses its slot, so
// its motion and lift are ignored until it touches again.
void SdlInput::release_all(InputState& in) {
    for (int i = 0; i < InputState::kPointers; ++i) {
        Pointer& p = in.pointer[i];
        if (p.held) p.released = true, p.held = false;
        used_[i] = false;
    }
    mouse_down_ = false;
}

static bool game_key(SDL_Keycode k, Key& out) {
    switch (k) {
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            out = Key::Backspace;
            return true;
        case SDLK_t:
            out = Key::T;
            return true;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            out = Key::Control;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Key::Return;
            return true;
        case SDLK_ESCAPE:
            out = Key::Escape;
            return true;
        default:
            return false;
    }
}

void SdlInput::handle(const SDL_Event& ev, InputState& in) {
    switch (ev.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            in.quit_requested = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Only the left button counts, and mouse events that SDL makes up from touches are
            // dropped even if the hint set in the constructor has no effect.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            Pointer& p = in.pointer[0];
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            p.x = ev.button.x, p.y = ev.button.y;
            (down ? p.pressed : p.released) = true;
            // A click that goes down and up within one poll ends with held false but both edges
            // set, so it is not lost.
            p.held = mouse_down_ = down;
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            in.pointer[0].x = ev.motion.x, in.pointer[0].y = ev.motion.y;
            break;
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
            // NOTE: taken as reported, so a "natural scrolling" setting (direction flipped) is kept;
            // touchpads send fractions of a notch.
            in.wheel += ev.wheel.preciseY;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = slot_of(ev.tfinger.fingerId);
            // Only a touch-down claims a slot, the lowest free one; motion or a lift from a finger
            // without one stops at the check below.
            if (slot < 0 && ev.type == SDL_FINGERDOWN) {
                for (int i = 0; i < InputState::kPointers && slot < 0; ++i)
                    if (!used_[i]) slot = i;
                if (slot < 0) break;  // a sixth finger is ignored
                used_[slot] = true;
                finger_[slot] = ev.tfinger.fingerId;
            }
            if (slot < 0) break;
            Pointer& p = in.pointer[slot];
            // SDL gives touch positions as fractions of the window: 0.5 with a w_ of 800 becomes
            // 400.
            p.x = ev.tfinger.x * w_, p.y = ev.tfinger.y * h_;
            if (ev.type == SDL_FINGERDOWN) p.pressed = p.held = true;
            if (ev.type == SDL_FINGERUP) p.released = true, p.held = false, used_[slot] = false;
            break;
        }
        case SDL_KEYDOWN: {
            Key k;
            // Auto-repeat is skipped, so a key held down gives one edge, not one every few frames.
            if (!ev.key.repeat && game_key(ev.key.keysym.sym, k)) in.key_pressed[static_cast<int>(k)] = true;
            break;
        }
        case SDL_TEXTINPUT:
            in.text += ev.text.text;
            break;
        case SDL_WINDOWEVENT:
            // NOTE: a button or finger let go while another window has the focus never reports its
            // release here; let everything go rather than leave a press stuck down.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all(in);
            break;
        default:
            break;
    }
}
