// The draw engine: the settings load, the winner's pick and records, the 80% rule and restart's
// writes. The order of the writes is what keeps database.edb, 中奖名单.txt and setting.ini
// agreeing at every instant.
#include "draw/drawengine.h"

#include "app/drawsettingsfile.h"
#include "app/runfolder.h"
#include "draw/engine.h"
#include "draw/loaddrawsettings.h"
#include "draw/winnerpick.h"
#include "platform/files.h"

namespace draw {

using platform::gbk;

namespace {

const char* const kFreshBoard = " 幸运星榜单";

}  // namespace

void DrawEngine::load() {
    const Loaded loaded = ReadDrawSettings(m_ctx);
    // Every byte of the file is kept, a zero byte included: the draw writes it back whole.
    m_records.load(platform::Gbk(platform::files::readAll(app::runfolder::winnersFile(m_ctx))),
                   m_state);
    if (m_follower) m_follower(loaded);
}

bool DrawEngine::eightyPercentReached() {
    engine::openParticipants(m_ctx);
    double sum = 0;
    for (int n = 1; n <= 5; ++n) sum += m_state.item(n).已抽名额;
    const int count = m_ctx.participants.count();
    // Drawn counts, not marks, against every record: 8 of 10, 9 of 11, always with no records.
    return sum - 0.8 * count >= -0.0000001;
}

bool DrawEngine::pickWinner() {
    engine::openParticipants(m_ctx);
    const int current = m_state.CurrentPrizeItem;
    // Every winner stays marked until restart. Mode 2 draws only the unmarked. Mode 1 repeats
    // nobody within an item: a marked participant may still win an item he has not won since the
    // last restart. Who won which item comes from the board (read again at every load), so the
    // rule holds across runs in any order and across a new start of the program.
    auto& db = m_ctx.participants;
    const auto mayWin = [&] {
        return !db.isMarked() || (m_state.DrawMode == app::drawmode::PerItem &&
                                  !m_records.hasWon(current, db.field(1)));
    };
    return PickRecord(db, m_ctx.runtime.random(), mayWin) != 0;
}

DrawEngine::Recorded DrawEngine::recordWinner(int current, const platform::Gbk& star) {
    app::PrizeItem& item = m_state.item(current);
    auto& db = m_ctx.participants;
    app::DrawSettingsFile settings(m_ctx);
    if (m_state.RunCounter == 1) m_storedAtRunStart = settings.drawnCount(current);

    // The mark first, then the board, then the count: a kill between two writes leaves a
    // participant marked who is on no board (never shown), or a winner on the board whose count
    // lags by one; never a board line without its mark or a count without its line.
    const bool wasMarked = db.isMarked();
    if (!wasMarked && !db.mark()) return {app::runfolder::participantDatabase(m_ctx), false};
    const std::int32_t drawn = item.已抽名额 + 1;
    const bool heading = m_state.RunCounter == 1 && m_state.HeadingItem != current;
    platform::Gbk board = m_records.withWinner(heading ? &item.项目名称 : nullptr,
                                               platform::fromInt(drawn) + gbk("、") + star);
    if (!platform::files::writeAtomic(app::runfolder::winnersFile(m_ctx), board.view())) {
        // Not on the board: the mark goes too, or the participant would drop out unseen. Should
        // the unmark fail as well, he only sits out later draws; the files still agree.
        if (!wasMarked) (void)db.unmark();
        return {app::runfolder::winnersFile(m_ctx), false};
    }
    m_records.recorded(std::move(board), current, drawn, db.field(1));
    item.已抽名额 = drawn;
    if (!settings.writeDrawnCount(current, drawn)) return {settings.path(), true};
    return {{}, true};
}

std::int32_t DrawEngine::runWinners(int item) const {
    return m_state.item(item).已抽名额 - m_storedAtRunStart;
}

std::filesystem::path DrawEngine::restart() {
    // Counts, then board, then marks: a kill between two steps leaves counts of 0 beside a full
    // board (as a reset of the settings does), or a fresh board beside marks that the next
    // opening clears; never a count or a board line without its mark.
    std::filesystem::path failed;
    if (app::DrawSettingsFile settings(m_ctx); !settings.deleteDrawnCounts()) {
        failed = settings.path();
    } else {
        m_records.reset(gbk(kFreshBoard));
        if (!WriteWinnersFile()) {
            failed = app::runfolder::winnersFile(m_ctx);  // the load below takes the board back
        } else {
            m_storedAtRunStart = 0;
            // A missing database is refused at the open; the unmark and close then do nothing.
            engine::openParticipants(m_ctx);
            if (m_ctx.participants.isOpen() && !m_ctx.participants.unmarkAll())
                failed = app::runfolder::participantDatabase(m_ctx);
            m_ctx.participants.close();
        }
    }
    // What the files now hold is loaded, whatever step failed.
    load();
    return failed;
}

std::filesystem::path DrawEngine::CompleteInterruptedRestart() {
    // A board with nothing after its title next to marked participants: a restart wrote the
    // board and was ended before it cleared the marks.
    if (m_records.board() != gbk(kFreshBoard)) return {};
    auto& db = m_ctx.participants;
    const bool wasOpen = db.isOpen();
    engine::openParticipants(m_ctx);
    bool anyMarked = false;
    for (int n = 1; n <= db.count() && !anyMarked; ++n) {
        db.go(n);
        anyMarked = db.isMarked();
    }
    std::filesystem::path failed;
    if (anyMarked && !db.unmarkAll()) failed = db.store()->path();
    db.go(1);
    if (!wasOpen) db.close();
    return failed;
}

bool DrawEngine::WriteWinnersFile() {
    // Atomic: a crash or a full disk leaves the previous file whole.
    return platform::files::writeAtomic(app::runfolder::winnersFile(m_ctx),
                                        m_records.board().view());
}

}  // namespace draw
