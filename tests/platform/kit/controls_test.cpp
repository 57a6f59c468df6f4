// The kit's small controls: label, radio button and edit box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>

#include "platform/kit/exedit.h"
#include "platform/kit/exlabel.h"
#include "platform/kit/exradio.h"
#include "platform/kit/qtext.h"

namespace {

using platform::gbk;

// The label holds two forms of one text: QLabel's display string, where CR LF shows as a single
// LF, and the GBK bytes it was given, which gbkText returns unchanged.
TEST(ExLabel, TextKeepsItsLineBreaksAndExactBytes) {
    ExLabel label;
    label.setGbkText(gbk("正在\r\n抽奖"));
    EXPECT_EQ(label.QLabel::text(), QString::fromUtf8("正在\n抽奖"));
    EXPECT_EQ(label.gbkText(), gbk("正在\r\n抽奖"));

    // A name cut inside a two-byte character reads back byte for byte.
    const platform::Gbk cut = gbk("张三丰").substr(0, 5);
    // Five bytes are 张三 plus the lone lead byte of 丰, which no QString can hold; gbkText must
    // still return exactly these five bytes.
    label.setGbkText(cut);
    EXPECT_EQ(label.gbkText(), cut);

    // This sets the text through QLabel's own setter and not setGbkText, yet gbkText still follows
    // it and turns each LF back into CR LF.
    label.QLabel::setText(QString::fromUtf8("幸运星\n二"));  // as a template sets it
    EXPECT_EQ(label.gbkText(), gbk("幸运星\r\n二"));
}

// Transparency starts at 255 (opaque), 180 gives about that alpha with one step of rounding
// allowed, and 300 is capped at 255.
TEST(ExLabel, TransparencyIsTheAlphaOfEverythingItPaints) {
    ExLabel label;
    label.setStyleSheet("ExLabel { background: #ff0000; }");
    label.resize(40, 20);
    // The label is rendered onto a fully transparent image, so the alpha at the centre pixel (20,
    // 10) of the 40 by 20 label is exactly what the label painted there.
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

// The label keeps its skin (fill, style sheet background, border) from one paint to the next: after
// each change it must paint what a label made afresh in that state paints.
TEST(ExLabel, KeptSkinFollowsEveryChangeOfSizeStyleAndState) {
    // Semi-transparent gradient stops, a border and rounded corners, so a stale kept skin would
    // show up in edge, corner and fill pixels.
    const QString gradient = QStringLiteral(
        "color: #ffffff; background: qradialgradient(cx:0.5, cy:0.45, radius:0.75, stop:0 "
        "rgba(150, 10, 20, 200), stop:1 rgba(60, 0, 4, 200)); border: 3px solid #f2c14e; "
        "border-radius: 16px;");
    const QString plain = QStringLiteral("color: #000000; background: #2040a0; border: none;");
    ExLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setStyleSheet(gradient);
    label.resize(300, 160);
    label.setGbkText(gbk("张三"));
    auto paint = [](QWidget& w) {
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        w.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"first paint", [] {}},
        {"new text", [&] { label.setGbkText(gbk("李四五")); }},
        {"resized", [&] { label.resize(420, 200); }},
        {"new style sheet", [&] { label.setStyleSheet(plain); }},
        {"disabled", [&] { label.setEnabled(false); }},
        {"filled from its palette",
         [&] {
             label.setAutoFillBackground(true);
             QPalette palette = label.palette();
             palette.setColor(QPalette::Window, QColor(0, 128, 0));
             label.setPalette(palette);
         }},
        {"gradient again", [&] { label.setStyleSheet(gradient); }},
    };
    // Each step paints first so the label holds a skin from its earlier state, then applies one
    // change, then compares pixel for pixel against a new label given the same state; a skin not
    // redrawn after the change would make the two images differ.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        (void)paint(label);  // the skin kept from the state before
        change.apply();
        // The new label copies every property the changes touch, so any difference comes from the
        // kept skin alone.
        ExLabel fresh;
        fresh.setAlignment(label.alignment());
        fresh.setStyleSheet(label.styleSheet());
        fresh.setAutoFillBackground(label.autoFillBackground());
        fresh.setPalette(label.palette());
        fresh.setEnabled(label.isEnabled());
        fresh.resize(label.size());
        fresh.setGbkText(label.gbkText());
        EXPECT_TRUE(paint(label) == paint(fresh));
    }
}

// A list label of white text on black, with a heading, names and a closing sentence.
class ListLabel : public ::testing::Test {
protected:
    // White text on black at 24 pixels in list mode, with sentences allowed to break before 荣获,
    // which AWideEntryTakesARowOfItsOwn checks.
    void SetUp() override {
        label.setStyleSheet("ExLabel { background: #000000; color: #ffffff; }");
        label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont f = label.font();
        f.setPixelSize(24);
        label.setFont(f);
        label.setEntryList(true);
        label.setBreakBefore(QString::fromUtf8("荣获"));
        label.resize(300, 260);
    }
    void show(const QStringList& entries) {
        // The entries reach the label as one GBK text, each pair separated by an empty line.
        label.setGbkText(platform::gbkOf(entries.join(QStringLiteral("\r\n\r\n"))));
    }
    ExLabel label;
};

// What the label says it paints is what it paints: every lit pixel lies in a line's box, and
// every line's box has lit pixels.
TEST_F(ListLabel, PaintsExactlyTheLinesItLaysOut) {
    QStringList entries{QStringLiteral("本次中奖名单")};
    for (int i = 0; i < 14; ++i) entries << QStringLiteral("张三%1").arg(i);
    entries << QStringLiteral("   恭喜以上14位荣获鼓励奖。");
    show(entries);
    const platform::LaidLines laid = label.shownLayout();
    // Sixteen lines: the heading, fourteen names and the closing sentence.
    ASSERT_EQ(laid.size(), 16);
    // A black image under the black label means only painted text comes out bright; a gray level
    // of 96 or more counts as lit.
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    label.render(&image, {}, {}, QWidget::DrawChildren);
    QList<int> litPerLine(laid.size(), 0);
    int stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 96) continue;
            bool inside = false;
            for (int i = 0; i < laid.size(); ++i) {
                // Each box is widened by one pixel on each side to allow for antialiasing, and the
                // pixel centre is tested; a pixel inside two boxes counts for both.
                if (laid[i].rect.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5))) {
                    ++litPerLine[i];
                    inside = true;
                }
            }
            stray += !inside;
        }
    }
    EXPECT_EQ(stray, 0);
    for (int i = 0; i < laid.size(); ++i)
        EXPECT_GT(litPerLine[i], 20) << laid[i].text.toStdString();
    EXPECT_GT(laid[1].rect.top(), laid[0].rect.bottom()) << "the heading stands alone";
    // Equal tops for the first two names show they share a row, side by side in columns.
    EXPECT_EQ(laid[1].rect.top(), laid[2].rect.top()) << "the names flow into columns";
}

// An entry too wide for a column takes a row of its own; the names around it keep their columns,
// and a sentence too long for one line breaks before its prize while a name never breaks.
TEST_F(ListLabel, AWideEntryTakesARowOfItsOwn) {
    // One heading, six names, the wide name, six more names and a sentence that breaks in two:
    // sixteen lines.
    QStringList entries{QStringLiteral("本次中奖名单")};
    for (int i = 0; i < 6; ++i) entries << QStringLiteral("李四%1").arg(i);
    entries << QStringLiteral("欧阳诸葛司马上官慕容");
    for (int i = 0; i < 6; ++i) entries << QStringLiteral("王五%1").arg(i);
    entries << QStringLiteral("   恭喜欧阳诸葛司马上官慕容荣获幸运参与大奖。");
    // The narrower width is meant to make the long name too wide for a column and the sentence too
    // long for one line.
    label.resize(240, 320);
    show(entries);
    const platform::LaidLines laid = label.shownLayout();
    ASSERT_EQ(laid.size(), 16);
    // Index 7 follows the heading and the six names before it.
    const platform::LaidLine& wide = laid[7];
    ASSERT_EQ(wide.text, QStringLiteral("欧阳诸葛司马上官慕容"));
    for (const platform::LaidLine& other : laid) {
        if (&other == &wide) continue;
        // Two lines share a row when their vertical spans overlap; no other line may overlap the
        // wide name's span.
        const bool sameRow =
            other.rect.top() < wide.rect.bottom() && wide.rect.top() < other.rect.bottom();
        EXPECT_FALSE(sameRow) << other.text.toStdString();
    }
    EXPECT_EQ(laid[8].rect.top(), laid[9].rect.top()) << "the names after it flow again";
    // The sentence's leading spaces do not appear in its first line, and the second half starts
    // with 荣获, where SetUp allows the break.
    EXPECT_EQ(laid[14].text, QStringLiteral("恭喜欧阳诸葛司马上官慕容"));
    EXPECT_EQ(laid[15].text, QStringLiteral("荣获幸运参与大奖。"));
    EXPECT_EQ(laid[14].font, laid[15].font) << "the halves of one sentence in one type";
    // Every laid-out line must fit inside the label's contents rectangle, so neither half of the
    // sentence spills outside.
    const QRectF room(label.contentsRect());
    for (const platform::LaidLine& line : laid)
        EXPECT_TRUE(room.contains(line.rect)) << line.text.toStdString();
}

// Enter and leave each raise their signal once, and of the two presses only the left button raises
// pressed.
TEST(ExLabel, PointerEnterLeaveAndLeftPress) {
    ExLabel label;
    label.resize(70, 45);
    label.show();
    QSignalSpy entered(&label, &ExLabel::pointerEntered);
    QSignalSpy left(&label, &ExLabel::pointerLeft);
    QSignalSpy pressed(&label, &ExLabel::pressed);

    // The local, window and screen positions are all the same point inside the label.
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

// Clicking a2 unticks a1 in the same parent, while b1 under pageB keeps its tick because it forms
// a group of its own.
TEST(ExRadio, RadiosAreGroupedPerParentAndCanBeUntickedAlone) {
    QWidget window, pageA(&window), pageB(&window);
    ExRadio a1(&pageA), a2(&pageA), b1(&pageB);
    a1.click();
    b1.click();
    a2.click();
    EXPECT_FALSE(a1.isChecked());
    EXPECT_TRUE(a2.isChecked());
    EXPECT_TRUE(b1.isChecked());  // another parent, another group

    // setTicked(false) unticks the only ticked radio, which a plain click in an auto-exclusive
    // group cannot do, and the radio stays auto-exclusive afterwards.
    a2.setTicked(false);
    EXPECT_FALSE(a2.isChecked());
    EXPECT_FALSE(a1.isChecked());
    EXPECT_TRUE(a2.autoExclusive());
    a1.setTicked(true);
    EXPECT_TRUE(a1.isChecked());
    a2.click();  // still one group after the untick
    EXPECT_FALSE(a1.isChecked());
}

// keyPressed carries a code per key: Return and Enter both give 13, Escape 27, Tab 9, Backspace 8,
// and a letter gives its capital ('A' for text "a").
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
    // Each case gets a new edit holding "x"; the handler records the text at the moment the signal
    // is raised, and it must still be "x" even for Backspace or a printable key.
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
        // Escape and Backspace carry empty text, so their codes cannot come from the event's text.
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(&edit, &press);
        ASSERT_EQ(codes, std::vector<int>{c.code});
        EXPECT_EQ(textWhenRaised, platform::Gbk("x"));
    }
}

}  // namespace
