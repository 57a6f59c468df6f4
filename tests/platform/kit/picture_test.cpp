// ExPicture: pictures from the bytes of an image file, decoded to the box's size.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "platform/kit/expicture.h"

namespace {

// Encodes a solid-colour image as a quality-60 JPEG in memory, giving ExPicture the bytes of a
// real image file. The tests check that a large picture is decoded to fit the box with its 4:3
// shape kept, is decoded again when the box grows, that bytes which are no picture clear the box
// for good, and that only a left-button press raises pressed.
std::string jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0xcc));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 60);
    return bytes.toStdString();
}

TEST(PictureBox, LargeJpegIsDecodedToTheBoxKeepingItsShape) {
    ExPicture box;
    box.resize(150, 180);
    box.show();
    box.setPicture(jpeg(4000, 3000));
    ASSERT_TRUE(box.hasPicture());
    // 4000×3000 into 150×180: the width limits, and 3000 × 150 / 4000 = 112.5 gives a height of
    // 112.
    EXPECT_EQ(box.image().size(), QSize(150, 112));

    box.resize(300, 400);  // a bigger box decodes again, sharp at its new size
    // 300×400 box: the width limits again, 3000 × 300 / 4000 = 225.
    EXPECT_EQ(box.image().size(), QSize(300, 225));
}

TEST(PictureBox, NoBytesOrBytesThatAreNoPictureClearIt) {
    ExPicture box;
    box.resize(45, 45);
    box.show();
    for (const std::string& bad :
         {std::string("this is no picture"), std::string("\xff\xd8\xff", 3), std::string()}) {
        // Each round starts from a good picture, so clearing it is seen.
        box.setPicture(jpeg(64, 64));
        ASSERT_TRUE(box.hasPicture());
        box.setPicture(bad);
        EXPECT_FALSE(box.hasPicture());
        // A resize after a failed load must not bring the earlier picture back.
        box.resize(46, 46);  // nothing left to decode again
        EXPECT_FALSE(box.hasPicture());
        box.resize(45, 45);
    }
}

TEST(PictureBox, LeftButtonPressRaisesPressed) {
    ExPicture box;
    box.resize(45, 45);
    box.show();
    QSignalSpy pressed(&box, &ExPicture::pressed);
    // A right-button press raises nothing.
    QTest::mousePress(&box, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 0);
    QTest::mousePress(&box, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
}

}  // namespace
