#pragma once
// The draw's state and its writes, apart from any widget: the settings load into the program-wide
// draw state, the board and who won what (DrawRecords), the pick and the recording of a winner,
// the 80% rule, restart's writes and the completion of a restart cut short. Shows nothing and asks
// nothing: the draw screen shows what it holds, follows its loads and tells what it reports.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/context.h"
#include "draw/drawrecords.h"
#include "platform/text.h"

namespace draw {

class DrawEngine {
public:
    explicit DrawEngine(app::Context& ctx) : m_ctx(ctx), m_state(ctx.state) {}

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

    // What recordWinner could not write (empty when nothing failed) and whether the winner got
    // on the board, marked: only then may he be shown.
    struct Recorded {
        std::filesystem::path failed;
        bool onBoard = false;
    };
    // Records the current participant as the item's winner, shown as `shown`: in database.edb,
    // 中奖名单.txt and setting.ini, in this order, stopping at the first that cannot be written.
    Recorded recordWinner(int item, const platform::Gbk& shown);
    // The item's winners of this run: its count less the count stored before the run's first.
    std::int32_t runWinners(int item) const;

    // Restart's writes (counts, board, marks, in this order), then a load; the file that could
    // not be written, empty when none.
    std::filesystem::path restart();
    // At the opening: completes a restart that the end of the program cut short; the file that
    // could not be written, empty when none.
    std::filesystem::path CompleteInterruptedRestart();
    // Writes the board to 中奖名单.txt, whole; false when it could not.
    bool WriteWinnersFile();

private:
    app::Context& m_ctx;
    app::DrawState& m_state;
    DrawRecords m_records;
    std::function<void(const Loaded&)> m_follower;
    // The item's 已抽名额 stored before the run's first winner, for the congratulation line.
    std::int32_t m_storedAtRunStart = 0;
};

}  // namespace draw
