// oCamera: moves the camera view of the game scene (shake and tilt in frenzy mode, back to rest
// outside it) and holds madness, the measure of how long frenzy mode has lasted. Its world draw
// plays the three weapon sequences (rifle, wow, guns) and the fire and crack props.
//   oCamera.cpp            madness, shake, tilt, return to rest
//   camera_sequences.cpp   starts, the sequences' pictures, moments and automatic taps, props
#pragma once
#include "core/entity.h"
#include "platform/audio/audio.h"
#include "platform/gfx/renderer.h"

struct ScreenPin;

struct oCamera final : EntityOf<Kind::oCamera> {
    // x, y (the Entity position) are the shake target: the view's offset from its resting place.
    double a = 0;        // tilt phase, radians
    double timer = 0;    // frame steps until the next shake target
    double madness = 1;  // 1..4
    double rn = 100;     // rifle sequence counter, rests at 100
    int rs = 1;          // rifle shot done
    double fn = 0;       // fire frame counter
    double wn = 91;      // wow sequence counter, rests above 90
    int ws = 1;          // wow moment done
    double gn = 91;      // guns sequence counter, rests above 90
    int gs = 1;          // guns haptic stop done
    SoundHandle ohbaby = 0, mdew = 0, wowsay = 0, shooting = 0;
    int crosses = 0;  // automatic taps of the current guns sequence
    // The shaken, tilted view the game plays through. With reduced flashing the renderer draws a
    // calmer one, so this is where a tap finds what it hits.
    View shaken{};
    bool has_view = false;  // shaken holds this room's view (from the first update on)
    // With reduced flashing, the share of itself each frame is shown with (motion persistence):
    // kFlashSafePersistence while the frenzy runs or the view is still easing back to rest over
    // the idle main screen, then back to 1 over kFlashSafePersistenceEase frame steps. 1 otherwise.
    double persistence = 1;

    void create(Game& g) override;
    void update(Game& g) override;
    void draw(Game& g) override;

    // Sequence starts, accepted only while that sequence rests; true when it started.
    bool start_rifle(Game& g);
    bool start_wow(Game& g);
    // Also plays haptic effect 115 when haptics are on.
    bool start_guns(Game& g);
    // The wow counter as this frame's world draw of the camera will leave it: what a picture drawn
    // before the camera (the wow picture, under the captions) shows to stay in step with it.
    double wow_after_draw(Game& g) const;

  private:
    void wow_moment(Game& g);
    void guns_picture(Game& g, const ScreenPin& at);
    void guns_taps(Game& g);
    void rifle_picture(Game& g, double rot);
    void rifle_shot(Game& g);
    void crack(Game& g, double rot);
    void rest_sequences(Game& g);
};

// The view the game plays through: what a tap hits and where the world meets the screen in the
// game's logic (the shaken view), whatever the renderer draws with.
const View& play_view(Game& g);
// The view drawn with reduced flashing: the shaken one with its offset from the resting place and
// its tilt scaled by kFlashSafeCameraPace, so the scene moves the same way but a shorter way.
View calmed_view(const View& shaken, double rest_x, double rest_y);

// The next frame's motion persistence share: kFlashSafePersistence while `settling`, otherwise
// easing back to 1 by (1 - kFlashSafePersistence) over kFlashSafePersistenceEase frame steps.
double next_persistence(double share, bool settling, double t);
// Madness grows by 0.002 per frame step in frenzy mode, up to 4; outside frenzy mode it is 1.
double next_madness(double madness, bool frenzy, double t);
// The sGuns frame shown at guns counter gn, or -1 for none (the pistols are down).
int guns_frame(double gn);
// Depth of the camera's pictures: over the captions and effects, under the flash of oCamera2.
inline constexpr int kCameraDepth = -200;
