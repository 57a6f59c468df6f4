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

const platform::Gbk kSeparator(DrawRecords::kSeparator);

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

    // Every winner stays marked until restart. Mode 2 draws only the unmarked. Mode 1 repeats
    // nobody within an item: a marked participant may still win an item he has not won since the
    // last restart. Who won which item comes from the board (read again at every load), so the
    // rule holds across runs in any order and across a new start of the program.
    auto& db = m_ctx.participants;
    const auto mayWin = [&] {
        return !db.isMarked() || (m_state.DrawMode == 1 && !m_records.hasWon(current, db.field(1)));
    };
    if (PickRecord(db, m_ctx.runtime.random(), mayWin) == 0) {
        // Everyone is drawn (counts lowered while the marks stayed) or the roster is gone: no
        // winner can come, so the run halts as the 80% rule halts it.
        --m_state.RunCounter;
        haltRun(*this, m_ctx);
        return;
    }

    // With an unknown form nothing is shown and the lists take what the label says ("读取中…").
    const bool known = m_state.DrawForm >= 1 && m_state.DrawForm <= 3;
    const platform::Gbk star = known ? db.field(1) : ui->标签EX_幸运星->gbkText();
    // Shown only once it is on the board and marked, so the screen never names a winner the
    // files lack.
    const Recorded recorded = recordWinner(current, star);
    if (!recorded.onBoard) {
        --m_state.RunCounter;  // this winner never was
        stopUnrecorded(current, recorded.failed, false);
        return;
    }
    showCurrentRecord();
    prizeRadio(current)->setGbkText(engine::radioText(item));
    ui->标签EX_中奖名单->setGbkText(ui->标签EX_中奖名单->gbkText() + kSeparator + star);
    ui->标签EX_中奖名单->show();
    ui->编辑框EX_榜单->setGbkText(m_records.board());
    if (!recorded.failed.empty()) {
        stopUnrecorded(current, recorded.failed, true);
        return;
    }

    if (m_state.RunCounter == item.单次名额 || item.已抽名额 == item.名额) FinishDrawRun(current);
}

DrawScreen::Recorded DrawScreen::recordWinner(int current, const platform::Gbk& star) {
    app::PrizeItem& item = m_state.item(current);
    auto& db = m_ctx.participants;
    platform::IniFile ini(engine::settingsFile(m_ctx));
    const platform::Gbk section = engine::itemSection(current);
    const platform::Gbk drawnKey = gbk("已抽名额");
    if (m_state.RunCounter == 1) m_storedAtRunStart = platform::toInt(ini.read(section, drawnKey));

    // The mark first, then the board, then the count: a kill between two writes leaves a
    // participant marked who is on no board (never shown), or a winner on the board whose count
    // lags by one; never a board line without its mark or a count without its line.
    const bool wasMarked = db.isMarked();
    if (!wasMarked && !db.mark())
        return {engine::participantsFile(m_ctx).replace_extension(".edb"), false};
    const std::int32_t drawn = item.已抽名额 + 1;
    const bool heading = m_state.RunCounter == 1 && m_state.HeadingItem != current;
    platform::Gbk board = m_records.withWinner(heading ? &item.项目名称 : nullptr,
                                               platform::fromInt(drawn) + gbk("、") + star);
    if (!platform::files::writeAtomic(engine::winnersFile(m_ctx), board.view())) {
        // Not on the board: the mark goes too, or the participant would drop out unseen. Should
        // the unmark fail as well, he only sits out later draws; the files still agree.
        if (!wasMarked) (void)db.unmark();
        return {engine::winnersFile(m_ctx), false};
    }
    m_records.recorded(std::move(board), current, drawn, db.field(1));
    item.已抽名额 = drawn;
    if (!ini.write(section, drawnKey, platform::fromInt(drawn)))
        return {engine::settingsFile(m_ctx), true};
    return {{}, true};
}

void DrawScreen::stopUnrecorded(int current, const std::filesystem::path& file,
                                bool winnerOnBoard) {
    时钟2.setPeriod(0);
    // The run's earlier winners are recorded: it ends as a run ends, without congratulation.
    if (m_state.RunCounter > 0 && m_state.item(current).已抽名额 < m_state.item(current).名额)
        m_state.HeadingItem = static_cast<std::int16_t>(current);
    endRun(current);
    const platform::Gbk where = platform::files::gbkName(file);
    const platform::Gbk text =
        winnerOnBoard
            ? gbk("中奖者已记入中奖名单，但已抽名额无法保存，本轮抽奖已停止。\r\n无法写入"
                  "文件：") +
                  where + gbk("\r\n请检查该文件（只读、磁盘已满等）后再点“开始”继续抽奖。")
            : gbk("中奖者无法记录，本轮抽奖已停止，该中奖者未公布。\r\n无法写入文件：") + where +
                  gbk("\r\n已记录的中奖结果保持不变。请检查该文件（只读、磁盘已满等）后"
                      "再点“开始”继续抽奖。");
    m_ctx.runtime.message(this, text, platform::Icon::Error);
}

void DrawScreen::FinishDrawRun(int item) {
    app::PrizeItem& prize = m_state.item(item);
    platform::Gbk line;
    if (item == 1) {
        line = gbk("   恭喜") + ui->标签EX_幸运星->gbkText() + gbk("荣获") + prize.项目名称 +
               gbk("。");
    } else {
        // The run's winners: the count now less the count stored before the run's first winner.
        line = gbk("   恭喜以上") + platform::fromInt(prize.已抽名额 - m_storedAtRunStart) +
               gbk("位荣获") + prize.项目名称 + gbk("。");
    }
    ui->标签EX_中奖名单->setGbkText(ui->标签EX_中奖名单->gbkText() + kSeparator + line);
    // The count and the board were written with the run's last winner.
    if (prize.已抽名额 < prize.名额) m_state.HeadingItem = m_state.CurrentPrizeItem;
    endRun(item);
}

void DrawScreen::endRun(int item) {
    时钟2.setPeriod(0);
    m_state.RunCounter = 0;
    ui->标签EX_过度状态->hide();
    ui->按钮EX_开始->show();
    if (m_state.item(item).已抽名额 < m_state.item(item).名额) prizeCheck(item)->setChecked(false);
    for (int n = 1; n <= 5; ++n)
        if (n != item) prizeRadio(n)->setEnabled(true);
}

bool DrawScreen::WriteWinnersFile() {
    // Atomic: a crash or a full disk leaves the previous file whole.
    return platform::files::writeAtomic(engine::winnersFile(m_ctx), m_records.board().view());
}

}  // namespace draw
