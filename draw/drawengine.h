#pragma once
// The draw's state and its writes, apart from any widget: the settings load into the program-wide
// draw state, the board (DrawRecords), the pick and the recording of a winner, the 80% rule,
// restart's writes, and at the opening the completion of what a kill cut short. Shows nothing and
// asks nothing: the draw screen shows what it holds, follows its loads and tells what it reports.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "app/context.h"
#include "app/drawncounts.h"
#include "draw/drawrecords.h"
#include "draw/winnerintent.h"
#include "platform/result.h"
#include "platform/text.h"

namespace draw {

class DrawEngine {
public:
    explicit DrawEngine(app::Context& ctx) : m_ctx(ctx), m_state(ctx.state), m_counts(ctx) {}

    // What a load read beside the draw state: the slogan, and whether the file named a draw form
    // at all (an unknown one leaves the form and its controls as they were).
    struct Loaded {
        platform::Gbk slogan;
        bool formRead = false;
    };
    // Reads setting.ini into the draw state and 中奖名单.txt into the board, then tells the
    // follower.
    void load();
    void setFollower(std::function<void(const Loaded&)> follower) {
        m_follower = std::move(follower);
    }

    // The board's bytes and who won what: the source of every write of 中奖名单.txt.
    const DrawRecords& records() const { return m_records; }

    // Whether the drawn counts of all items reach 80% of the participant records.
    bool eightyPercentReached();
    // Makes current a participant who may win the current item; false when nobody may.
    bool pickWinner();

    // Whether recordWinner wrote everything (a failure names the file it could not write) and
    // whether the winner got on the board, marked: only then may he be shown.
    struct Recorded {
        platform::Result<> written;
        bool onBoard = false;
    };
    // Records the current participant as the winner of item `current`, shown as `star`: his mark,
    // the items he has won and his intent in database.edb (one transaction, which also clears the
    // intent of the winner before him), his entries appended to 中奖名单.txt, then the count in
    // setting.ini; stops at the first write that fails.
    Recorded recordWinner(int current, const platform::Gbk& star);
    // Clears the intent of the last winner once he is wholly recorded: at the end of a run, so
    // that a winner costs one commit. (Left by a kill, a finished intent finishes nothing.)
    void settle();
    // The item's winners of this run: its count less the count stored before the run's first.
    std::int32_t runWinners(int item) const;

    // Restart's writes (its intent, the counts, the board, then the marks with the intent
    // cleared), then a load; a failure names the file that could not be written.
    platform::Result<> restart();
    // At the opening, before the load: finishes the restart or the winner that database.edb says
    // was begun and not finished (a winner whose board is gone is undone instead); a failure
    // names the file that could not be written.
    platform::Result<> completeInterrupted();
    // Writes the board to 中奖名单.txt, whole.
    platform::Result<> WriteWinnersFile();

    // Told after each write of a winner's records ("winner.mark", "winner.board",
    // "winner.count") and of a restart ("restart.intent", "restart.counts",
    // "restart.board", "restart.marks"): where a crash test aims its kills.
    void setStepHook(std::function<void(std::string_view)> hook) { m_stepHook = std::move(hook); }

private:
    // The steps after a restart's intent.
    platform::Result<> finishRestart();
    // Completes or undoes the winner's intent in the open database.edb, then clears it.
    platform::Result<> finishWinner();
    // The winner's entries at the end of 中奖名单.txt; a file not as the draw left it is written
    // whole.
    platform::Result<> appendToBoard(const WinnerIntent& intent);

    app::Context& m_ctx;
    app::DrawState& m_state;
    DrawRecords m_records;
    app::DrawnCounts m_counts;
    // The intent in database.edb of the last winner: none, that of a winner wholly recorded, or
    // one whose count could not be written, to be finished before the next winner.
    enum class Intent { None, Done, Pending } m_intent = Intent::None;
    std::function<void(const Loaded&)> m_follower;
    std::function<void(std::string_view)> m_stepHook;
    void step(std::string_view name) {
        if (m_stepHook) m_stepHook(name);
    }
    // The item's 已抽名额 stored before the run's first winner, for the congratulation line.
    std::int32_t m_storedAtRunStart = 0;
};

}  // namespace draw
