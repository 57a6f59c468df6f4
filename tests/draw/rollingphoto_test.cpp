// Rolling by photo with pictures decoded off the screen's thread: the photo box shows the
// participant the tick picked or nothing, never a picture that arrived late for an earlier tick,
// and a photo replaced on disk shows its new content at its next tick. The handlers are called
// directly where a decode must still be on its way; the harness's pump delivers every decode.
#include <filesystem>
#include <fstream>

#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;

// One colour a participant, far apart so that JPEG's small shifts never mix them up.
constexpr unsigned kColours[] = {0, 0xd02020, 0x20d020, 0x2020d0, 0xd0d020, 0x20d0d0};
constexpr int kPeople = 5;

class RollingPhoto : public DrawEngineTest {
protected:
    void SetUp() override {
        settings({{"特等奖", "3", "3", {}}}, Options{"2", "2", "100", {}});
        roster(kPeople);
        for (int n = 1; n <= kPeople; ++n) putPhoto(n, kColours[n]);
        open();
        choose(1);
        start();
        for (int i = 0; i < 15; ++i) h.rt().queueRandom(1);
        h.advance(1500);  // the pause button is there, participant 1's photo is known
        ASSERT_TRUE(shown("按钮EX_暂停"));
    }
    void putPhoto(int n, unsigned rgb, int width = 64, int height = 64) {
        h.putPhoto(("人" + std::to_string(n) + ".jpg").c_str(), test::makeJpeg(width, height, rgb));
    }
    std::filesystem::path photoFile(int n) {
        return h.path("photos") / ("人" + std::to_string(n) + ".jpg");
    }
    ExPicture* box() { return h.control<ExPicture>(s, "图片框EX_照片"); }
    // A rolling tick that picks record n, as the clock calls it, without delivering decodes.
    void tickPicking(int n) {
        h.rt().queueRandom(n);
        s->OnRollTick();
    }
    // The participant whose colour fills the box: 0 when it is empty, -1 for any other picture.
    int personShown() {
        const QImage& image = box()->image();
        if (image.isNull()) return 0;
        const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
        for (int n = 1; n <= kPeople; ++n) {
            const QColor want = QColor::fromRgb(kColours[n]);
            if (std::abs(c.red() - want.red()) < 24 && std::abs(c.green() - want.green()) < 24 &&
                std::abs(c.blue() - want.blue()) < 24)
                return n;
        }
        return -1;
    }
};

TEST_F(RollingPhoto, TheBoxShowsOnlyThePictureOfTheParticipantTheTickPicked) {
    EXPECT_EQ(personShown(), 1);

    // Not decoded yet: the box is empty, not still showing participant 1 under 人2's name.
    tickPicking(2);
    EXPECT_EQ(text("标签EX_幸运星"), "人2");
    EXPECT_EQ(personShown(), 0);
    h.pump();
    EXPECT_EQ(personShown(), 2);

    // Decoded before: shown at once, and the late decode of 3 does not replace it.
    tickPicking(3);
    tickPicking(1);
    EXPECT_EQ(personShown(), 1);
    h.pump();
    EXPECT_EQ(personShown(), 1);
    EXPECT_EQ(text("标签EX_幸运星"), "人1");

    // Two decodes on their way: only the later one is shown.
    tickPicking(4);
    tickPicking(5);
    EXPECT_EQ(personShown(), 0);
    h.pump();
    EXPECT_EQ(personShown(), 5);

    // Once every picture has been shown, each tick shows its own at once.
    for (int n = 1; n <= kPeople; ++n) {
        tickPicking(n);
        h.pump();
    }
    for (int n : {3, 1, 4, 2, 5, 5, 2}) {
        tickPicking(n);
        EXPECT_EQ(personShown(), n) << "tick picking " << n;
    }
}

TEST_F(RollingPhoto, ADecodeStillOnItsWayDoesNotReplaceThePlaceholderOfPause) {
    tickPicking(4);
    pause();  // delivers the decode of 4 after the placeholder was set
    EXPECT_EQ(box()->image().size(), QSize(140, 180));
    EXPECT_NE(personShown(), 4);
}

TEST_F(RollingPhoto, APhotoReplacedOnDiskShowsItsNewContentAtItsNextTick) {
    // Participant 1's photo is shown and kept decoded; then its file changes.
    enum Change { NewFile, RewrittenInPlace, Removed, NoPicture };
    struct Case {
        const char* what;
        Change change;
        int expected;  // the participant whose colour shows, 0 for an empty box
    };
    const Case cases[] = {
        {"a new file of the same size in pixels", NewFile, 2},
        {"the same file rewritten with a larger picture", RewrittenInPlace, 3},
        {"the file removed", Removed, 0},
        {"bytes that are no picture", NoPicture, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putPhoto(1, kColours[1]);
        tickPicking(1);
        h.pump();
        ASSERT_EQ(personShown(), 1);
        switch (c.change) {
            case NewFile:
                putPhoto(1, kColours[2]);
                break;
            case RewrittenInPlace: {
                std::ofstream out(photoFile(1), std::ios::binary | std::ios::trunc);
                out << test::makeJpeg(64, 80, kColours[3]);
                break;
            }
            case Removed:
                std::filesystem::remove(photoFile(1));
                break;
            case NoPicture:
                h.putPhoto("人1.jpg", "not a picture");
                break;
        }
        tickPicking(1);
        h.pump();
        EXPECT_EQ(personShown(), c.expected);
    }
}

}  // namespace
