// The sound pictures during a real draw run, over the engine's fixture.
#include <gtest/gtest.h>

#include "draw/drawscreen.h"
#include "draw/media.h"
#include "tests/draw/engine_fixture.h"

namespace {

using test::SoundCall;

// The sound pictures during a real run: Start plays the tune that ToggleFlag picks, the mute
// picture stops it, the sound-on picture starts the same tune again; after Pause the sound-on
// picture can only resume the music that Start released.
class DrawScreenSound : public enginetest::DrawEngineTest {};

TEST_F(DrawScreenSound, MuteAndSoundOnDuringARun) {
    settings({{"一等奖", "3", "1", {}}});
    roster(5);
    open();
    choose(1);
    start();
    ASSERT_GT(s->rollingPeriod(), 0);
    ASSERT_NE(lastWav(), nullptr);
    const std::string tune = lastWav()->wav;
    EXPECT_TRUE(tune == draw::media::DrawTuneA()) << "the first Start after opening";

    h.rt().recordedSound().clear();
    h.press(s, "图片框EX_静音");
    h.advance(500);  // rolling goes on in silence
    h.press(s, "图片框EX_声音");
    ASSERT_EQ(h.rt().recordedSound().calls().size(), 2u);
    EXPECT_EQ(h.rt().recordedSound().calls()[0].kind, SoundCall::StopAll);
    ASSERT_NE(lastWav(), nullptr);
    EXPECT_TRUE(lastWav()->wav == tune);
    EXPECT_TRUE(lastWav()->loop);

    h.press(s, "图片框EX_静音");
    h.advance(1000);
    pause();
    h.rt().recordedSound().clear();
    h.press(s, "图片框EX_声音");
    ASSERT_EQ(h.rt().recordedSound().calls().size(), 1u);
    EXPECT_EQ(h.rt().recordedSound().calls()[0].kind, SoundCall::ResumeMusic);
    EXPECT_FALSE(h.rt().recordedSound().musicPlaying());
    EXPECT_TRUE(shown("图片框EX_静音"));
    EXPECT_FALSE(shown("图片框EX_声音"));
}

}  // namespace
