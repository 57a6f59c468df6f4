// The kit's small controls: label, radio button and edit box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "platform/kit/exedit.h"
#include "platform/kit/exlabel.h"
#include "platform/kit/exradio.h"

namespace {

using platform::gbk;

TEST(ExLabel, TextKeepsItsLineBreaksAndExactBytes) {
    ExLabel label;
    label.setGbkText(gbk("正在\r\n抽奖"));
    EXPECT_EQ(label.QLabel::text(), QString::fromUtf8("正在\n抽奖"));
    EXPECT_EQ(label.gbkText(), gbk("正在\r\n抽奖"));

    // A name cut inside a two-byte character reads back byte for byte.
    const platform::Gbk cut = gbk("张三丰").substr(0, 5);
    label.setGbkText(cut);
    EXPECT_EQ(label.gbkText(), cut);

    label.QLabel::setText(QString::fromUtf8("幸运星\n二"));  // as a template sets it
    EXPECT_EQ(label.gbkText(), gbk("幸运星\r\n二"));
}

TEST(ExLabel, TransparencyIsTheAlphaOfEverythingItPaints) {
    ExLabel label;
    label.setStyleSheet("ExLabel { background: #ff0000; }");
    label.resize(40, 20);
    auto alphaAt = [&] {
        QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        label.render(&image, {}, {}, QWidget::DrawChildren);
        return qAlpha(image.pixel(20, 10));
    };
    EXPECT_EQ(label.transparency(), 255);
    EXPECT_EQ(alphaAt(), 255);
    label.setTransparency(180);
    EXPECT_NEAR(alphaAt(), 180, 1);
    label.setTransparency(300);
    EXPECT_EQ(label.transparency(), 255);
}

TEST(ExLabel, PointerEnterLeaveAndLeftPress) {
    ExLabel label;
    label.resize(70, 45);
    label.show();
    QSignalSpy entered(&label, &ExLabel::pointerEntered);
    QSignalSpy left(&label, &ExLabel::pointerLeft);
    QSignalSpy pressed(&label, &ExLabel::pressed);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&label, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    QTest::mousePress(&label, Qt::RightButton);
    QTest::mousePress(&label, Qt::LeftButton);

    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
}

TEST(ExRadio, RadiosAreGroupedPerParentAndCanBeUntickedAlone) {
    QWidget window, pageA(&window), pageB(&window);
    ExRadio a1(&pageA), a2(&pageA), b1(&pageB);
    a1.click();
    b1.click();
    a2.click();
    EXPECT_FALSE(a1.isChecked());
    EXPECT_TRUE(a2.isChecked());
    EXPECT_TRUE(b1.isChecked());  // another parent, another group

    a2.setTicked(false);
    EXPECT_FALSE(a2.isChecked());
    EXPECT_FALSE(a1.isChecked());
    EXPECT_TRUE(a2.autoExclusive());
    a1.setTicked(true);
    EXPECT_TRUE(a1.isChecked());
    a2.click();  // still one group after the untick
    EXPECT_FALSE(a1.isChecked());
}

TEST(ExEdit, KeyPressCarriesTheKeyCodeBeforeTheEditActs) {
    struct KeyCase {
        Qt::Key key;
        const char* text;
        int code;
    };
    const KeyCase cases[] = {
        {Qt::Key_Return, "\r", 13}, {Qt::Key_Enter, "\r", 13},  {Qt::Key_Escape, "", 27},
        {Qt::Key_Tab, "\t", 9},     {Qt::Key_Backspace, "", 8}, {Qt::Key_A, "a", 'A'},
        {Qt::Key_7, "7", '7'},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.code);
        ExEdit edit;
        edit.setGbkText(gbk("x"));
        std::vector<int> codes;
        platform::Gbk textWhenRaised;
        QObject::connect(&edit, &ExEdit::keyPressed, [&](int code) {
            codes.push_back(code);
            textWhenRaised = edit.gbkText();
        });
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(&edit, &press);
        ASSERT_EQ(codes, std::vector<int>{c.code});
        EXPECT_EQ(textWhenRaised, platform::Gbk("x"));
    }
}

}  // namespace
