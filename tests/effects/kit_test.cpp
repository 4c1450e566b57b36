// The effect kit: a held sound is stopped and forgotten, and a screen pin stands still on the
// tilted, shaken view.
#include "frenzy/kit.h"

#include <gtest/gtest.h>

#include "frenzy/spectacle_rig.h"

TEST(EffectKit, StopIfPlayingStopsTheHeldSoundAndForgetsItEitherWay) {
    SpectacleRig r;
    Audio& audio = r.g().pf.audio;
    const SoundAsset& snd = r.g().assets.sound("sndAirhorn");
    SoundHandle playing = audio.play(snd, true);
    SoundHandle other = audio.play(snd, true);
    ASSERT_TRUE(audio.is_playing(playing));
    stop_if_playing(audio, playing);
    EXPECT_EQ(playing, 0u);
    EXPECT_TRUE(audio.is_playing(other)) << "only the held instance stops";

    SoundHandle done = audio.play(snd, false);
    audio.stop(done);
    stop_if_playing(audio, done);  // already over: nothing else is touched, the handle goes
    EXPECT_EQ(done, 0u);
    EXPECT_TRUE(audio.is_playing(other));
    stop_if_playing(audio, done);  // a forgotten handle is harmless
}

TEST(EffectKit, AScreenPinIsTheWorldPointUnderTheOverlayPointTurnedAgainstTheView) {
    SpectacleRig r;
    Game& g = r.g();
    const View tilted{g.w / 2.0 + 70, g.h / 2.0 - 40, static_cast<double>(g.w), static_cast<double>(g.h), 90};
    g.pf.gfx.set_view(tilted);
    // The screen centre is the view's centre whatever the angle.
    const ScreenPin c = pin_to_screen(g, g.w / 2.0, g.h / 2.0);
    EXPECT_NEAR(c.x, tilted.x + g.w / 2.0, 1e-9);
    EXPECT_NEAR(c.y, tilted.y + g.h / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.angle, -90);
    // With the view turned a quarter, the bottom-centre point lies beside the centre, not below it.
    const ScreenPin b = pin_to_screen(g, g.w / 2.0, g.h);
    EXPECT_NEAR(b.x, c.x - g.h / 2.0, 1e-9);
    EXPECT_NEAR(b.y, c.y, 1e-9);
}
