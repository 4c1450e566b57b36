// oIntro: the six-second intro of room_warning. Out of the dark an eye opens and looks around, the
// picture flashes white, the eye shrinks into a triangle that assembles around it, everything
// shakes and splits into colour-shifted copies, then fades to black with the intro sound (at once
// on a tap of pointer 0). Its destruction hands over to the warning screen or the game.
// It reuses the character's eye (gaze motion, shader_eye) but draws its lids itself.
#pragma once
#include <array>

#include "character/character_fields.h"
#include "core/entity.h"
#include "core/flash_safe.h"
#include "platform/audio/audio.h"

struct oIntro final : EntityOf<Kind::oIntro> {
    double t = 0;               // the clock: seconds since it started
    int tt = 0;                 // 1 once the clock runs (after the 30-frame countdown)
    double s = 0;               // eye scale: 6 g shrinking to 3.5 g
    std::array<double, 3> c{};  // pop-in of the picture's three parts, 0..1.2
    std::array<double, 3> d{};  // d[2]: settling of the tilted triangle pieces, 0..1
    double mad = 0;             // shake strength, 0..0.8
    int ashad = 0;              // 1 once the post pass is on
    double black = 0;           // fade to black: 0 none, above 1 done
    SoundHandle snd = 0;        // the intro sound, while it plays
    int eyestep = 0;            // gaze keyframes done, 0..4
    CharacterFields eye;        // gaze, pupil and eye-shader fields
    // Reduced flashing: the flicker as a glow that follows it slowly, the split's direction held.
    double glow = 0;
    HeldValue split_a, shake_x, shake_y;

    void create(Game& g) override;
    void alarm(Game& g, int index) override;
    void update(Game& g) override;
    void draw(Game& g) override;
    void overlay(Game& g) override;
    void destroy(Game& g) override;

  private:
    void gaze(Game& g);
    void pop_in(Game& g);
    void draw_eye_and_lids(Game& g, double ss);
};

// When the four gaze keyframes come (seconds on the intro's clock) and where each looks.
struct IntroKeyframe {
    double clock;
    double x, y;
};
inline constexpr std::array<IntroKeyframe, 4> kIntroGaze{{
    {0.35, 0, 20},   // up
    {0.95, 30, 0},   // the eyel side
    {1.35, -30, 0},  // the eyer side
    {1.75, 0, 0},    // centre
}};
// Reduced flashing: frame steps the shaking eye takes to glide to its next jolt.
inline constexpr double kIntroSafeJolt = 6;
// The clock time at which the picture fades to black by itself.
inline constexpr double kIntroFadeStart = 4.5;
