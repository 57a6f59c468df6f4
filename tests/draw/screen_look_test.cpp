// The draw screen read from the back of a hall: a name of 20 bytes stays on one line on the stage
// and in the winners panel at any screen size, and the congratulation line breaks where a reader
// would, its text kept.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include "draw/drawscreen.h"
#include "platform/kit/qtext.h"
#include "tests/draw/screenatsize.h"
#include "tests/support/harness.h"
#include "ui_drawscreen.h"

namespace {

using test::g;

// Every line the label draws fits its width, and all of them its height.
void expectFits(ExLabel* label) {
    const QFontMetricsF fm(label->shownFont());
    const QRect room = label->contentsRect();
    for (const QString& line : label->shownLines())
        EXPECT_LE(fm.horizontalAdvance(line), room.width()) << line.toStdString();
    EXPECT_LE(fm.lineSpacing() * label->shownLines().size(), room.height() + 1);
}

using DrawScreenLook = DrawScreenAtSize;

TEST_P(DrawScreenLook, A20ByteNameFitsTheStageOnOneLine) {
    auto& ui = screen->controls();
    for (const char* name : {"Christopher Columbus", "欧阳诸葛司马上官慕容", "张三"}) {
        SCOPED_TRACE(name);
        ASSERT_LE(g(name).size(), 20u);
        for (ExLabel* label : {ui.标签EX_显示, ui.标签EX_幸运星}) {
            label->setGbkText(g(name));
            ASSERT_EQ(label->shownLines(), QStringList{QString::fromUtf8(name)});
            expectFits(label);
        }
    }
    // A short name keeps the stage's big type.
    ui.标签EX_显示->setGbkText(g("张三"));
    EXPECT_EQ(ui.标签EX_显示->shownFont(), ui.标签EX_显示->font());
}

TEST_P(DrawScreenLook, WinnersPanelKeepsNamesWholeAndBreaksOnlyACongratulationTooLongForOneLine) {
    auto& ui = screen->controls();
    struct Case {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"本次中奖名单\r\n\r\nChristopher Columbus\r\n\r\n   恭喜Christopher Columbus荣获特等奖。",
         {"本次中奖名单", "Christopher Columbus", "恭喜Christopher Columbus", "荣获特等奖。"}},
        {"本次中奖名单\r\n\r\n孙八\r\n\r\n   恭喜孙八荣获特等奖。",
         {"本次中奖名单", "孙八", "恭喜孙八荣获特等奖。"}},
        {"本次中奖名单\r\n\r\n欧阳诸葛司马上官慕容\r\n\r\n张三\r\n\r\n   恭喜以上2位荣获一等奖。",
         {"本次中奖名单", "欧阳诸葛司马上官慕容", "张三", "恭喜以上2位荣获一等奖。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui.标签EX_中奖名单->setGbkText(g(c.text));
        EXPECT_EQ(ui.标签EX_中奖名单->shownLines(), c.lines);
        EXPECT_EQ(ui.标签EX_中奖名单->gbkText(), g(c.text)) << "the text itself is kept";
        const QRectF room(ui.标签EX_中奖名单->contentsRect());
        for (const platform::LaidLine& line : ui.标签EX_中奖名单->shownLayout())
            EXPECT_TRUE(room.contains(line.rect)) << line.text.toStdString();
    }
}

// The lucky-star board with more winners than it can show: its scrollbar's thumb stands out in gold
// against the board, and its type grows with the screen.
TEST_P(DrawScreenLook, BoardScrollsWithAVisibleGoldThumb) {
    auto& ui = screen->controls();
    QStringList lines;
    for (int i = 1; i <= 60; ++i) lines << QStringLiteral("%1、张三").arg(i);
    ui.编辑框EX_榜单->setGbkText(platform::gbkOf(lines.join(QStringLiteral("\r\n\r\n"))));
    h.enter(screen, "标签EX_查看榜单");
    h.press(screen, "标签EX_查看榜单");
    ASSERT_TRUE(ui.编辑框EX_榜单->isVisible());
    EXPECT_GE(ui.编辑框EX_榜单->font().pointSizeF(), 12.0 * GetParam().height() / 540 - 0.5);

    QScrollBar* bar = ui.编辑框EX_榜单->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.pageStep = bar->pageStep();
    opt.singleStep = bar->singleStep();
    const QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    ASSERT_FALSE(thumb.isEmpty());
    const QImage shot = bar->grab().toImage();
    EXPECT_EQ(shot.pixelColor(thumb.center()), QColor(0xd9, 0xa5, 0x31));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawScreenLook,
                         ::testing::Values(QSize(960, 540), QSize(1920, 1080)));

}  // namespace
