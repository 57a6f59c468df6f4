// The winners panel seen from the back of a hall: every line of a run of any size whole inside the
// panel, the names of a run of up to 30 in type at least 28 px tall at 1920 x 1080 (half of that at
// 960 x 540), the congratulation whole below them, on one line for ordinary names and prizes and
// centred without its leading spaces where it must break. The panel's text is kept byte for byte.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <algorithm>

#include "draw/drawscreen.h"
#include "platform/kit/qtext.h"
#include "tests/draw/engine_fixture.h"
#include "tests/draw/screenatsize.h"
#include "tests/support/harness.h"
#include "ui_drawscreen.h"

namespace {

using test::g;
using test::Harness;

// count different names of chars characters each, in characters that fill the type's height.
QStringList names(int count, int chars) {
    const QString surnames = QStringLiteral("张李陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁");
    const QString given = QStringLiteral("伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞刚");
    QStringList out;
    for (int i = 0; i < count; ++i) {
        QString name = surnames[i % surnames.size()];
        for (int k = 1; k < chars; ++k)
            name += given[(i / surnames.size() + 7 * k + i) % given.size()];
        out << name;
    }
    return out;
}

// The panel's text as a run leaves it: the heading, each name, then the congratulation.
QString panelText(const QStringList& winners, const QString& congratulation) {
    QString text = QStringLiteral("本次中奖名单");
    for (const QString& name : winners) text += QStringLiteral("\r\n\r\n") + name;
    if (!congratulation.isEmpty()) text += QStringLiteral("\r\n\r\n") + congratulation;
    return text;
}

// The ink of a line in the font it is drawn in.
QRectF ink(const platform::LaidLine& line) {
    return QFontMetricsF(line.font).tightBoundingRect(line.text).translated(line.origin);
}

// Every line the panel paints lies whole inside it, no two overlap, and together they say what
// its text says, in order (leading spaces and blank lines aside).
void expectWhole(ExLabel* panel, const QString& text) {
    const platform::LaidLines laid = panel->shownLayout();
    const QRectF room = QRectF(panel->contentsRect()).adjusted(-0.01, -0.01, 0.01, 0.01);
    QString shown;
    for (int i = 0; i < laid.size(); ++i) {
        const platform::LaidLine& line = laid[i];
        shown += line.text;
        if (line.text.isEmpty()) continue;  // a blank line has nothing to cut
        EXPECT_TRUE(room.contains(line.rect))
            << line.text.toStdString() << " at " << line.rect.x() << "," << line.rect.y() << " "
            << line.rect.width() << "x" << line.rect.height() << " outside " << room.width() << "x"
            << room.height();
        EXPECT_TRUE(line.rect.contains(ink(line))) << line.text.toStdString();
        for (int j = 0; j < i; ++j) {
            if (laid[j].text.isEmpty()) continue;
            const QRectF both = line.rect & laid[j].rect;
            EXPECT_TRUE(both.width() < 0.01 || both.height() < 0.01)
                << line.text.toStdString() << " overlaps " << laid[j].text.toStdString();
        }
    }
    QString said;
    for (const QString& l : text.split(QStringLiteral("\r\n"))) said += l.trimmed();
    EXPECT_EQ(shown, said);
}

class WinnersPanel : public DrawScreenAtSize {
protected:
    void SetUp() override {
        DrawScreenAtSize::SetUp();
        if (HasFatalFailure()) return;
        panel = screen->controls().标签EX_中奖名单;
        panel->show();
    }
    // Sets the text as the draw does (GBK) and checks that it is kept.
    void show(const QString& text) {
        const platform::Gbk bytes = platform::gbkOf(text);
        panel->setGbkText(bytes);
        ASSERT_EQ(panel->gbkText(), bytes) << "the text itself is kept";
    }
    qreal scale() const { return GetParam().height() / 1080.0; }

    ExLabel* panel = nullptr;
};

TEST_P(WinnersPanel, EveryLineOfARunOfAnySizeIsWholeAndUpTo30NamesAreLarge) {
    struct Run {
        int winners;
        int chars;
    };
    const Run runs[] = {{1, 2},  {1, 10}, {5, 3},  {5, 10},  {20, 2}, {20, 3},  {20, 4},
                        {30, 2}, {30, 3}, {30, 4}, {30, 10}, {50, 3}, {100, 2}, {100, 4}};
    for (const Run& run : runs) {
        SCOPED_TRACE(std::to_string(run.winners) + " winners of " + std::to_string(run.chars) +
                     " characters");
        const QStringList winners = names(run.winners, run.chars);
        for (const bool finished : {false, true}) {
            const QString text = panelText(
                winners, finished ? QStringLiteral("   恭喜以上%1位荣获鼓励奖。").arg(run.winners)
                                  : QString());
            show(text);
            expectWhole(panel, text);
            const platform::LaidLines laid = panel->shownLayout();
            ASSERT_FALSE(laid.isEmpty());
            if (finished) {
                // The congratulation stands below every name.
                qreal lowestName = 0;
                for (const platform::LaidLine& line : laid)
                    if (winners.contains(line.text))
                        lowestName = std::max(lowestName, line.rect.bottom());
                EXPECT_GE(laid.last().rect.top(), lowestName - 0.01);
            }
            if (run.winners > 30 || run.chars > 4) continue;
            for (const platform::LaidLine& line : laid) {
                if (!winners.contains(line.text)) continue;
                EXPECT_GE(ink(line).height(), 28 * scale()) << line.text.toStdString();
            }
        }
    }
}

TEST_P(WinnersPanel, TheCongratulationOfOrdinaryNamesAndPrizesStaysOnOneLine) {
    const QStringList prizes = {QStringLiteral("特等奖"), QStringLiteral("一等奖"),
                                QStringLiteral("幸运参与大奖")};
    struct Case {
        QStringList winners;
        QString line;
    };
    QList<Case> cases;
    for (const QString& prize : prizes) {
        // The first item names its last winner; the others count the run's winners.
        for (const int chars : {2, 3, 4}) {
            const QString name = names(1, chars).front();
            cases.append({{name}, QStringLiteral("   恭喜%1荣获%2。").arg(name, prize)});
        }
        for (const int count : {5, 30})
            cases.append(
                {names(count, 3), QStringLiteral("   恭喜以上%1位荣获%2。").arg(count).arg(prize)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QString text = panelText(c.winners, c.line);
        show(text);
        expectWhole(panel, text);
        const platform::LaidLine last = panel->shownLayout().last();
        if (GetParam().height() >= 1080) {
            EXPECT_EQ(last.text, c.line.trimmed());
        }
        EXPECT_NEAR(last.rect.center().x(), QRectF(panel->contentsRect()).center().x(), 1);
    }
}

TEST_P(WinnersPanel, ALongCongratulationBreaksBeforeItsPrizeBothHalvesCentred) {
    const QString line = QStringLiteral("   恭喜Christopher Columbus荣获幸运参与大奖。");
    const QString text = panelText({QStringLiteral("Christopher Columbus")}, line);
    show(text);
    expectWhole(panel, text);
    const platform::LaidLines laid = panel->shownLayout();
    ASSERT_GE(laid.size(), 2);
    EXPECT_EQ(laid[laid.size() - 2].text, QStringLiteral("恭喜Christopher Columbus"));
    EXPECT_EQ(laid.last().text, QStringLiteral("荣获幸运参与大奖。"));
    const qreal middle = QRectF(panel->contentsRect()).center().x();
    for (const platform::LaidLine& half : {laid[laid.size() - 2], laid.last()})
        EXPECT_NEAR(half.rect.center().x(), middle, 2) << half.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, WinnersPanel,
                         ::testing::Values(QSize(960, 540), QSize(1920, 1080)));

// A whole run of 20 drawn on the screen at 1920 x 1080: the panel the hall sees at its end.
class WinnersPanelRun : public enginetest::DrawEngineTest {};

TEST_F(WinnersPanelRun, TwentyWinnersDrawnAt1080pAreAllWholeAndLarge) {
    settings({{"特等奖", "1", "1", "0"}, {"鼓励奖", "40", "20", "0"}});
    std::vector<std::vector<platform::Gbk>> records;
    const QStringList people = names(30, 3);
    for (const QString& name : people) records.push_back({platform::gbkOf(name), g("来宾"), {}});
    h.makeRoster(records);
    open();
    s->resize(1920, 1080);
    Harness::pump();
    drawRun(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    ExLabel* panel = s->controls().标签EX_中奖名单;
    ASSERT_TRUE(shown("标签EX_中奖名单"));
    const QString text = platform::qstr(panel->gbkText());
    ASSERT_TRUE(text.endsWith(QStringLiteral("恭喜以上20位荣获鼓励奖。"))) << text.toStdString();
    expectWhole(panel, text);
    int large = 0;
    for (const platform::LaidLine& line : panel->shownLayout())
        if (people.contains(line.text) && ink(line).height() >= 28) ++large;
    EXPECT_EQ(large, 20);
}

}  // namespace
