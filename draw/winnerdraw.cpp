// The winner draw: the 80% rule one second before each winner, one winner at a time without
// repeats, the winners panel and the LuckyStarBoard (the lucky-star board, the text of
// 编辑框EX_榜单) and the end of a run, as the screen shows them; the engine picks and records.
#include "app/participantrecord.h"
#include "draw/drawscreen.h"
#include "draw/engine.h"
#include "draw/media.h"
#include "platform/files.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

namespace draw {

using platform::gbk;

namespace {

const platform::Gbk kSeparator(DrawRecords::kSeparator);

}  // namespace

void DrawScreen::haltRun() {
    时钟2.setPeriod(0);
    m_engine.settle();
    const int answer = m_ctx.runtime.message(
        this, gbk("80%参选人均已中奖，候参选人太少，请添加参选人或者重新开始！"),
        platform::Icon::Information, platform::Buttons::YesNo);
    if (answer == platform::answer::Yes) m_ctx.windows.open("RosterWindow");
    m_ctx.participants.close();
}

void DrawScreen::CheckEightyPercentRule() {
    if (m_engine.eightyPercentReached()) haltRun();
}

void DrawScreen::DrawWinner() {
    m_state.RevealStep = 5;
    ++m_state.RunCounter;
    m_ctx.runtime.sound().playWav(media::RevealSound(), false);
    engine::openParticipants(m_ctx);
    const int current = m_state.CurrentPrizeItem;
    if (current < 1 || current > app::kPrizeItemCount) return;
    app::PrizeItem& item = m_state.item(current);

    if (!m_engine.pickWinner()) {
        // Everyone is drawn (counts lowered while the marks stayed) or the roster is gone: no
        // winner can come, so the run halts as the 80% rule halts it.
        --m_state.RunCounter;
        haltRun();
        return;
    }

    // With an unknown form nothing is shown and the lists take what the label says ("读取中…").
    const bool known =
        m_state.DrawForm >= app::drawform::ByName && m_state.DrawForm <= app::drawform::ByNote;
    const platform::Gbk star =
        known ? m_ctx.participants.field(app::k姓名) : ui->标签EX_幸运星->gbkText();
    // Shown only once it is on the board and marked, so the screen never names a winner the
    // files lack.
    const DrawEngine::Recorded recorded = m_engine.recordWinner(current, star);
    if (!recorded.onBoard) {
        --m_state.RunCounter;  // this winner never was
        stopUnrecorded(current, recorded.written.failure().file, false);
        return;
    }
    showCurrentRecord();
    prizeRadio(current)->setGbkText(engine::radioText(item));
    ui->标签EX_中奖名单->setGbkText(ui->标签EX_中奖名单->gbkText() + kSeparator + star);
    ui->标签EX_中奖名单->show();
    ui->编辑框EX_榜单->setGbkText(m_engine.records().sharedBoard());
    if (!recorded.written) {
        stopUnrecorded(current, recorded.written.failure().file, true);
        return;
    }

    if (m_state.RunCounter == item.单次名额 || item.已抽名额 == item.名额) FinishDrawRun(current);
}

void DrawScreen::stopUnrecorded(int current, const std::filesystem::path& file,
                                bool winnerOnBoard) {
    时钟2.setPeriod(0);
    // The run's earlier winners are recorded: it ends as a run ends, without congratulation.
    if (m_state.RunCounter > 0 && m_state.item(current).已抽名额 < m_state.item(current).名额)
        m_state.HeadingItem = static_cast<std::int16_t>(current);
    endRun(current);
    if (winnerOnBoard) {
        tellWriteFailed("中奖者已记入中奖名单，但已抽名额无法保存，本轮抽奖已停止。", file,
                        "再点“开始”继续抽奖。");
        return;
    }
    m_ctx.runtime.message(
        this,
        gbk("中奖者无法记录，本轮抽奖已停止，该中奖者未公布。\r\n无法写入文件：") +
            platform::files::gbkName(file) +
            gbk("\r\n已记录的中奖结果保持不变。请检查该文件（只读、磁盘已满等）后"
                "再点“开始”继续抽奖。"),
        platform::Icon::Error);
}

void DrawScreen::FinishDrawRun(int item) {
    app::PrizeItem& prize = m_state.item(item);
    platform::Gbk line;
    if (item == 1) {
        line = gbk("   恭喜") + ui->标签EX_幸运星->gbkText() + gbk("荣获") + prize.项目名称 +
               gbk("。");
    } else {
        // The run's winners: the count now less the count stored before the run's first winner.
        line = gbk("   恭喜以上") + platform::fromInt(m_engine.runWinners(item)) + gbk("位荣获") +
               prize.项目名称 + gbk("。");
    }
    ui->标签EX_中奖名单->setGbkText(ui->标签EX_中奖名单->gbkText() + kSeparator + line);
    // The count and the board were written with the run's last winner.
    if (prize.已抽名额 < prize.名额) m_state.HeadingItem = m_state.CurrentPrizeItem;
    endRun(item);
}

void DrawScreen::endRun(int item) {
    时钟2.setPeriod(0);
    m_engine.settle();
    m_state.RunCounter = 0;
    ui->标签EX_过度状态->hide();
    ui->按钮EX_开始->show();
    if (m_state.item(item).已抽名额 < m_state.item(item).名额) prizeCheck(item)->setChecked(false);
    for (int n = 1; n <= app::kPrizeItemCount; ++n)
        if (n != item) prizeRadio(n)->setEnabled(true);
}

}  // namespace draw
