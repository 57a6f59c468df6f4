// The draw engine: the settings load, the winner's pick and records, the 80% rule and restart's
// writes. What the draw must know later is written to database.edb when it happens: the items
// each winner has won, with his mark, and an intent for a winner or a restart under way, which the
// next opening finishes. So database.edb, 中奖名单.txt and setting.ini agree after any kill.
#include "draw/drawengine.h"

#include "app/participantrecord.h"
#include "app/runfolder.h"
#include "draw/engine.h"
#include "draw/readdrawsettings.h"
#include "draw/winnerpick.h"
#include "platform/files.h"

namespace draw {

using platform::gbk;
using Changes = platform::RecordStore::Changes;

namespace {

const char* const kFreshBoard = " 幸运星榜单";

std::uint32_t itemBit(int item) { return std::uint32_t{1} << (item - 1); }

// A failed write told on the file as the draw screen names it (the participant database by its
// run-folder path, not by the store's), keeping why it failed.
platform::Result<> toldOn(const std::filesystem::path& file, platform::Result<> written) {
    if (written) return {};
    return platform::Failure{gbk("无法写入文件："), file, written.failure().why};
}

// Opens the participant database for a step and closes it after, when it was closed before.
class Participants {
public:
    explicit Participants(app::Context& ctx) : m_db(ctx.participants), m_wasOpen(m_db.isOpen()) {
        engine::openParticipants(ctx);
    }
    ~Participants() {
        if (!m_wasOpen) m_db.close();
    }
    platform::RecordDatabase& operator*() { return m_db; }
    platform::RecordDatabase* operator->() { return &m_db; }

private:
    platform::RecordDatabase& m_db;
    bool m_wasOpen;
};

}  // namespace

void DrawEngine::load() {
    const Loaded loaded = ReadDrawSettings(m_ctx, &m_counts);
    // Every byte of the file is kept, a zero byte included: the draw writes it back whole.
    m_records.load(platform::Gbk(
        platform::files::readAll(app::runfolder::winnersFile(m_ctx), DrawRecords::kRoom)));
    if (m_follower) m_follower(loaded);
}

bool DrawEngine::eightyPercentReached() {
    engine::openParticipants(m_ctx);
    double sum = 0;
    for (int n = 1; n <= app::kPrizeItemCount; ++n) sum += m_state.item(n).已抽名额;
    const int count = m_ctx.participants.count();
    // Drawn counts, not marks, against every record: 8 of 10, 9 of 11, always with no records.
    return sum - 0.8 * count >= -0.0000001;
}

bool DrawEngine::pickWinner() {
    engine::openParticipants(m_ctx);
    const int current = m_state.CurrentPrizeItem;
    // Every winner stays marked until restart. Mode 2 draws only the unmarked. Mode 1 repeats
    // nobody within an item: a marked participant may still win an item his record does not list
    // among those he has won since the last restart. A mark without items (a file of the older
    // format) is taken as every item won.
    auto& db = m_ctx.participants;
    const auto mayWin = [&] {
        if (!db.isMarked()) return true;
        const std::uint32_t won = db.tags();
        return m_state.DrawMode == app::drawmode::PerItem && won != 0 &&
               (won & itemBit(current)) == 0;
    };
    return PickRecord(db, m_ctx.runtime.random(), mayWin) != 0;
}

platform::Result<> DrawEngine::appendToBoard(const WinnerIntent& intent) {
    const auto file = app::runfolder::winnersFile(m_ctx);
    if (platform::files::writeAt(file, intent.boardBefore, intent.entries.view())) return {};
    // Missing, or changed since the draw wrote it: the board the draw keeps is written whole.
    return platform::files::writeAtomic(file, (m_records.board() + intent.entries).view());
}

DrawEngine::Recorded DrawEngine::recordWinner(int current, const platform::Gbk& star) {
    app::PrizeItem& item = m_state.item(current);
    auto& db = m_ctx.participants;
    // A winner left with his intent (his count could not be written) is finished first, or his
    // count would be lost under the next intent.
    if (m_intent == Intent::Pending) {
        const int at = db.position();
        const auto pending = WinnerIntent::decode(db.note(WinnerIntent::kNote));
        platform::Result<> finished = finishWinner();
        db.go(at);
        if (!finished) return {std::move(finished), false};
        // What finishing wrote is taken up: the board as the file now holds it, and the count.
        m_records.load(platform::Gbk(
            platform::files::readAll(app::runfolder::winnersFile(m_ctx), DrawRecords::kRoom)));
        if (pending && m_state.item(pending->item).已抽名额 < pending->place &&
            m_counts.stored(pending->item) == pending->place)
            m_state.item(pending->item).已抽名额 = pending->place;
    }
    if (m_state.RunCounter == 1) m_storedAtRunStart = m_counts.stored(current);

    WinnerIntent intent;
    intent.item = current;
    intent.place = item.已抽名额 + 1;
    intent.record = db.position();
    intent.name = db.field(app::k姓名);
    intent.wasMarked = db.isMarked();
    intent.tagsBefore = db.tags();
    const platform::Gbk& board = m_records.board();
    intent.boardBefore = board.size();
    intent.tail = std::string(
        board.view().substr(board.size() - std::min(board.size(), WinnerIntent::kTail)));
    const bool heading = m_state.RunCounter == 1 && m_state.HeadingItem != current;
    intent.entries = DrawRecords::entries(heading ? &item.项目名称 : nullptr,
                                          platform::fromInt(intent.place) + gbk("、") + star);

    // The mark, the items he has won and the intent in one transaction, before any other file;
    // the intent replaces that of the winner before him, who is wholly recorded.
    const std::uint32_t won = (intent.wasMarked ? intent.tagsBefore : 0) | itemBit(current);
    if (platform::Result<> marked = db.commit(
            Changes().mark(intent.record, true, won).note(WinnerIntent::kNote, intent.encode()));
        !marked)
        return {toldOn(app::runfolder::participantDatabase(m_ctx), std::move(marked)), false};
    step("winner.mark");
    if (platform::Result<> appended = appendToBoard(intent); !appended) {
        // Not on the board: the mark goes too, or he would drop out unseen. Should that fail as
        // well, the next opening finds the intent and undoes him there.
        if (db.commit(Changes()
                          .mark(intent.record, intent.wasMarked, intent.tagsBefore)
                          .note(WinnerIntent::kNote, std::nullopt)))
            m_intent = Intent::None;
        else
            m_intent = Intent::Pending;  // the next winner or opening undoes him
        return {std::move(appended), false};
    }
    step("winner.board");
    m_records.append(intent.entries);
    item.已抽名额 = intent.place;
    // A count that cannot be written keeps the intent: the next winner or opening writes it.
    m_intent = Intent::Pending;
    if (platform::Result<> counted = m_counts.write(current, intent.place); !counted)
        return {std::move(counted), true};
    m_intent = Intent::Done;
    step("winner.count");
    return {{}, true};
}

void DrawEngine::settle() {
    if (m_intent != Intent::Done) return;
    Participants db(m_ctx);
    // A clear that fails is harmless: finishing a finished winner changes nothing.
    if (db->isOpen() && db->commit(Changes().note(WinnerIntent::kNote, std::nullopt)))
        m_intent = Intent::None;
}

platform::Result<> DrawEngine::finishWinner() {
    auto& db = m_ctx.participants;
    const std::filesystem::path database = db.store()->path();
    const auto clear = [&] {
        return toldOn(database, db.commit(Changes().note(WinnerIntent::kNote, std::nullopt)));
    };
    const std::optional<WinnerIntent> intent = WinnerIntent::decode(db.note(WinnerIntent::kNote));
    if (!intent) return clear();

    const auto file = app::runfolder::winnersFile(m_ctx);
    const platform::Result<std::string> read = platform::files::readRegular(file);
    // Told as a write: completing the board is what could not be done.
    if (!read) return toldOn(file, read.failure());
    const std::string_view board = *read;
    const std::size_t before = intent->boardBefore;
    const std::string_view entries = intent->entries.view();
    // The board he was being added to: as long as the intent says, its last bytes as noted.
    const bool same =
        board.size() >= before && before >= intent->tail.size() &&
        board.substr(before - intent->tail.size(), intent->tail.size()) == intent->tail;
    if (same && board.substr(before) != entries) {
        // Cut short or torn: the file is brought to the length the intent gives.
        if (platform::Result<> cut = platform::files::writeAt(file, before, entries, true); !cut)
            return cut;
    }
    if (same) {
        if (platform::Result<> counted = m_counts.write(intent->item, intent->place); !counted)
            return counted;
    } else if (intent->record >= 1 && intent->record <= db.count()) {
        // Never shown and on no board: he is undone, if the record is still his.
        db.go(intent->record);
        if (db.field(app::k姓名) == intent->name) {
            platform::Result<> undone =
                db.commit(Changes().mark(intent->record, intent->wasMarked, intent->tagsBefore));
            if (!undone) return toldOn(database, std::move(undone));
        }
    }
    if (platform::Result<> cleared = clear(); !cleared) return cleared;
    m_intent = Intent::None;
    return {};
}

std::int32_t DrawEngine::runWinners(int item) const {
    return m_state.item(item).已抽名额 - m_storedAtRunStart;
}

platform::Result<> DrawEngine::finishRestart() {
    if (platform::Result<> counts = app::DrawSettingsFile(m_ctx).deleteDrawnCounts(); !counts)
        return counts;
    step("restart.counts");
    m_records.reset(gbk(kFreshBoard));
    if (platform::Result<> board = WriteWinnersFile(); !board) return board;
    step("restart.board");
    m_storedAtRunStart = 0;
    auto& db = m_ctx.participants;
    if (db.isOpen()) {
        platform::Result<> marks = db.commit(Changes()
                                                 .clearMarks()
                                                 .note(WinnerIntent::kRestartNote, std::nullopt)
                                                 .note(WinnerIntent::kNote, std::nullopt));
        if (!marks) return toldOn(app::runfolder::participantDatabase(m_ctx), std::move(marks));
    }
    step("restart.marks");
    return {};
}

platform::Result<> DrawEngine::restart() {
    // The intent first, then counts, board, and the marks with the intent cleared: a restart cut
    // short anywhere is finished at the next opening because it was begun. A missing database is
    // refused at the open; there are then no marks to clear and no intent to keep.
    platform::Result<> restarted;
    engine::openParticipants(m_ctx);
    auto& db = m_ctx.participants;
    if (db.isOpen())
        restarted = toldOn(app::runfolder::participantDatabase(m_ctx),
                           db.commit(Changes()
                                         .note(WinnerIntent::kRestartNote, "1")
                                         .note(WinnerIntent::kNote, std::nullopt)));
    if (restarted) {
        m_intent = Intent::None;
        step("restart.intent");
        restarted = finishRestart();
    }
    db.close();
    // What the files now hold is loaded, whatever step failed.
    load();
    return restarted;
}

platform::Result<> DrawEngine::completeInterrupted() {
    Participants db(m_ctx);
    if (!db->isOpen()) return {};
    if (!db->note(WinnerIntent::kRestartNote).empty()) return finishRestart();
    if (!db->note(WinnerIntent::kNote).empty()) return finishWinner();
    return {};
}

platform::Result<> DrawEngine::WriteWinnersFile() {
    // Atomic: a crash or a full disk leaves the previous file whole.
    return platform::files::writeAtomic(app::runfolder::winnersFile(m_ctx),
                                        m_records.board().view());
}

}  // namespace draw
