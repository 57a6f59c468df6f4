// The winner draw: the 80% rule one second before each winner, one winner at a time without
// repeats, the winners panel and the LuckyStarBoard (the lucky-star board, the text of
// 编辑框EX_榜单), the end of a run and the winners file.
#include "draw/drawscreen.h"
#include "draw/engine.h"
#include "draw/media.h"
#include "draw/winnerpick.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

namespace draw {

using platform::gbk;

namespace {

const char* const kSeparator = "\r\n\r\n";

// Stops the reveal and asks for more participants. The run stays halted (start button hidden)
// until the operator restarts.
void haltRun(DrawScreen& screen, app::Context& ctx) {
    screen.时钟2.setPeriod(0);
    const int answer = ctx.runtime.message(
        &screen, gbk("80%参选人均已中奖，候参选人太少，请添加参选人或者重新开始！"),
        platform::Icon::Information, platform::Buttons::YesNo);
    if (answer == platform::answer::Yes) ctx.windows.open("RosterWindow");
    ctx.participants.close();
}

}  // namespace

void DrawScreen::CheckEightyPercentRule() {
    engine::openParticipants(m_ctx);
    double sum = 0;
    for (int n = 1; n <= 5; ++n) sum += m_state.item(n).已抽名额;
    const int count = m_ctx.participants.count();
    // Drawn counts, not marks, against every record: 8 of 10, 9 of 11, always with no records.
    if (sum - 0.8 * count >= -0.0000001) haltRun(*this, m_ctx);
}

void DrawScreen::DrawWinner() {
    m_state.RevealStep = 5;
    ++m_state.RunCounter;
    m_ctx.runtime.sound().playWav(media::RevealSound(), false);
    engine::openParticipants(m_ctx);
    const int current = m_state.CurrentPrizeItem;
    if (current < 1 || current > 5) return;
    app::PrizeItem& item = m_state.item(current);

    // Mode 1 repeats nobody within an item: its first winner comes from everyone again.
    if (m_state.DrawMode == 1 && item.已抽名额 == 0) m_ctx.participants.unmarkAll();
    if (PickUnmarkedRecord(m_ctx.participants, m_ctx.runtime.random()) == 0) {
        // Everyone is drawn (counts lowered while the marks stayed) or the roster is gone: no
        // winner can come, so the run halts as the 80% rule halts it.
        --m_state.RunCounter;
        haltRun(*this, m_ctx);
        return;
    }

    // With an unknown form nothing is shown and the lists below take what the label says
    // ("读取中…").
    showCurrentRecord();
    m_ctx.participants.mark();
    ++item.已抽名额;
    prizeRadio(current)->setText(engine::radioText(item));

    const platform::Gbk star = ui->标签EX_幸运星->text();
    ui->标签EX_中奖名单->setText(ui->标签EX_中奖名单->text() + kSeparator + star);
    ui->标签EX_中奖名单->show();
    platform::Gbk board = ui->编辑框EX_榜单->text();
    if (m_state.RunCounter == 1 && m_state.HeadingItem != current)
        board += kSeparator + item.项目名称;
    board += kSeparator + platform::fromInt(item.已抽名额) + gbk("、") + star;
    ui->编辑框EX_榜单->setText(board);

    if (m_state.RunCounter == item.单次名额 || item.已抽名额 == item.名额) FinishDrawRun(current);
}

void DrawScreen::FinishDrawRun(int item) {
    app::PrizeItem& prize = m_state.item(item);
    platform::IniFile ini(engine::settingsFile(m_ctx));
    const platform::Gbk section = engine::itemSection(item);

    platform::Gbk line;
    if (item == 1) {
        line =
            gbk("   恭喜") + ui->标签EX_幸运星->text() + gbk("荣获") + prize.项目名称 + gbk("。");
    } else {
        // The run's winners: the count now less the count stored at the end of the last run.
        const std::int64_t stored = platform::toInt(ini.read(section, gbk("已抽名额")));
        line = gbk("   恭喜以上") + platform::fromInt(prize.已抽名额 - stored) + gbk("位荣获") +
               prize.项目名称 + gbk("。");
    }
    ui->标签EX_中奖名单->setText(ui->标签EX_中奖名单->text() + kSeparator + line);

    时钟2.setPeriod(0);
    m_state.RunCounter = 0;
    ui->标签EX_过度状态->hide();
    ui->按钮EX_开始->show();
    // The board first: a crash between the two writes then leaves winners on the board that
    // setting.ini does not count yet, never a count without its winners.
    WriteWinnersFile();
    ini.write(section, gbk("已抽名额"), platform::fromInt(prize.已抽名额));
    if (prize.已抽名额 < prize.名额) {
        prizeCheck(item)->setChecked(false);
        m_state.HeadingItem = m_state.CurrentPrizeItem;
    }
    for (int n = 1; n <= 5; ++n)
        if (n != item) prizeRadio(n)->setEnabled(true);
}

void DrawScreen::WriteWinnersFile() {
    // Atomic: a crash or a full disk leaves the previous file whole.
    platform::files::writeAtomic(engine::winnersFile(m_ctx), ui->编辑框EX_榜单->text());
}

}  // namespace draw
