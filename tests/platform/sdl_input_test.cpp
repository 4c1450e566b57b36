// SDL input: the mouse is pointer 0, fingers take pointers in order of arrival, the game's keys,
// typed text. Synthetic events, no window needed.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Hands synthetic SDL events to the input backend and checks what they leave in an InputState that
// the test owns. Events start zeroed, so a field that is not set reads as 0. Finger positions are
// fractions of the window, scaled here by 600 and 1000, while mouse positions are already pixels.
// Calling begin_frame between events ends the one-frame facts, such as a press or the wheel, but
// leaves a held pointer held. The last test sends its events through SDL's own queue instead, so
// it has to start the events subsystem first.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// The last argument names the device: SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from
// a touch.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x, e.button.y = y;
    return e;
}

SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

}  // namespace

TEST(SdlInput, MouseIsPointerZero) {
    SdlInput sdl(600, 1000);
    InputState in;
    sdl.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 120, 340), in);
    EXPECT_TRUE(in.pointer[0].pressed && in.pointer[0].held);
    EXPECT_EQ(in.pointer[0].x, 120);
    in.begin_frame();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 130, move.motion.y = 350;
    sdl.handle(move, in);
    EXPECT_FALSE(in.pointer[0].pressed);
    EXPECT_TRUE(in.pointer[0].held);
    EXPECT_EQ(in.pointer[0].y, 350);
    sdl.handle(mouse_button(SDL_MOUSEBUTTONUP, 130, 350), in);
    EXPECT_TRUE(in.pointer[0].released && !in.pointer[0].held);
    in.begin_frame();
    // Pointer 0 was let go in the frame before, so a press accepted here would show; without this
    // filter one touch would count both as a finger and as the mouse.
    sdl.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), in);  // made from a touch
    EXPECT_FALSE(in.pointer[0].pressed);
}

TEST(SdlInput, WheelCountsNotchesOfTheFrame) {
    SdlInput sdl(600, 1000);
    InputState in;
    auto wheel = [&](float y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        // The whole-number field cuts 0.25 down to 0, so the sum of 1.25 can only come from the
        // precise field. Counting the touch event as well would give -1.75.
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseY = y;
        sdl.handle(e, in);
    };
    wheel(1);
    wheel(0.25f);                  // a touchpad's fraction
    wheel(-3, SDL_TOUCH_MOUSEID);  // made from a touch: the finger already drags
    EXPECT_FLOAT_EQ(in.wheel, 1.25);
    in.begin_frame();
    EXPECT_EQ(in.wheel, 0);
    wheel(-2);
    EXPECT_FLOAT_EQ(in.wheel, -2);
}

TEST(SdlInput, FingersTakePointersInOrderOfArrival) {
    SdlInput sdl(600, 1000);
    InputState in;
    sdl.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), in);
    sdl.handle(finger(SDL_FINGERDOWN, 12, 0.1f, 0.2f), in);
    sdl.handle(finger(SDL_FINGERDOWN, 90, 0.9f, 0.9f), in);
    EXPECT_TRUE(in.pointer[0].held && in.pointer[1].held && in.pointer[2].held && !in.pointer[3].held);
    // Finger 12 came second and so owns pointer 1, whatever its id; its fractions 0.1 and 0.2 land
    // at about 60 and 200.
    EXPECT_DOUBLE_EQ(in.pointer[1].x, 0.1f * 600);
    EXPECT_DOUBLE_EQ(in.pointer[1].y, 0.2f * 1000);
    in.begin_frame();
    sdl.handle(finger(SDL_FINGERMOTION, 90, 0.8f, 0.7f), in);
    sdl.handle(finger(SDL_FINGERUP, 12, 0.1f, 0.2f), in);
    EXPECT_DOUBLE_EQ(in.pointer[2].x, 0.8f * 600);
    EXPECT_TRUE(in.pointer[1].released && !in.pointer[1].held);
    in.begin_frame();
    sdl.handle(finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f), in);  // the freed pointer 1 is taken again
    EXPECT_TRUE(in.pointer[1].pressed);
    // Four more fingers arrive while pointers 0, 1 and 2 are held: 100 and 101 take pointers 3 and
    // 4, and 102 and 103 are dropped without disturbing the others.
    for (SDL_FingerID id = 100; id < 104; ++id) sdl.handle(finger(SDL_FINGERDOWN, id, 0.5f, 0.5f), in);
    EXPECT_TRUE(in.pointer[3].pressed && in.pointer[4].pressed);  // a sixth and seventh find no pointer
    sdl.handle(finger(SDL_FINGERUP, 999, 0, 0), in);              // an unknown finger changes nothing
    for (const Pointer& p : in.pointer) EXPECT_TRUE(p.held);
}

TEST(SdlInput, LosingTheFocusLetsEverythingGo) {
    SdlInput sdl(600, 1000);
    InputState in;
    sdl.handle(finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f), in);
    sdl.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), in);
    in.begin_frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.handle(focus, in);
    // Held pointers end with a proper release, as if the fingers had been lifted, so code waiting
    // for one is not left hanging. Pointer 2 was not held and must not report a release.
    for (int i : {0, 1}) EXPECT_TRUE(in.pointer[i].released && !in.pointer[i].held) << i;
    EXPECT_FALSE(in.pointer[2].released);
    in.begin_frame();
    sdl.handle(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), in);
    EXPECT_TRUE(in.pointer[0].pressed) << "every pointer is free again";
}

TEST(SdlInput, GameKeysAndText) {
    SdlInput sdl(600, 1000);
    const struct {
        SDL_Keycode sym;
        Key key;
    } cases[] = {{SDLK_BACKSPACE, Key::Backspace}, {SDLK_AC_BACK, Key::Backspace}, {SDLK_t, Key::T},
                 {SDLK_LCTRL, Key::Control},       {SDLK_RCTRL, Key::Control},     {SDLK_RETURN, Key::Return},
                 {SDLK_ESCAPE, Key::Escape}};
    for (const auto& c : cases) {
        // A new state for each case keeps a key set by an earlier case from passing for this one,
        // which matters as two keycodes map to Backspace and two to Control.
        InputState in;
        sdl.handle(key(c.sym), in);
        EXPECT_TRUE(in.pressed(c.key)) << c.sym;
        InputState repeated;
        sdl.handle(key(c.sym, true), repeated);
        EXPECT_FALSE(repeated.pressed(c.key)) << "held keys repeat; only the first press counts";
    }
    InputState in;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "ab1", sizeof text.text.text);
    sdl.handle(text, in);
    // Text events within one frame are appended, not replaced, so fast typing loses nothing.
    sdl.handle(text, in);
    EXPECT_EQ(in.text, "ab1ab1");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    sdl.handle(quit, in);
    EXPECT_TRUE(in.quit_requested);
}

// A phone sending the app to the background or ending it: the save must run as the event is
// delivered (the process may be suspended before the next poll), and ending also quits.
TEST(SdlInput, BackgroundAndTerminatingCallTheSuspendHandlerAtOnce) {
    // SDL_PushEvent runs event watches and filters before it returns, which is how a save can be
    // counted ahead of any poll.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    InputState in;
    int saves = 0;
    {
        SdlInput sdl(600, 1000);
        sdl.on_suspend([&] { ++saves; });
        SDL_Event e{};
        e.type = SDL_APP_WILLENTERBACKGROUND;
        SDL_PushEvent(&e);
        EXPECT_EQ(saves, 1) << "before any poll";
        sdl.poll(0, in);
        EXPECT_FALSE(in.quit_requested);
        e.type = SDL_APP_TERMINATING;
        SDL_PushEvent(&e);
        // The count is exactly 2, so polling the first event did not run the handler again.
        EXPECT_EQ(saves, 2);
        sdl.poll(1, in);
        EXPECT_TRUE(in.quit_requested);
    }
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);  // the input is gone: nothing may call into it
    EXPECT_EQ(saves, 2);
    // Events still queued are dropped so that a later test in this process does not receive them;
    // the quit then balances the init above.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
