#pragma once
// Small pieces the draw shares: the text a prize radio shows and the opening of the participant
// database. Used by the engine, the draw run, the winner draw and the screen's showing of a load.
#include "app/context.h"
#include "app/runfolder.h"
#include "platform/text.h"

namespace draw::engine {

// " 一等奖(2/4)": one leading space, the drawn count and the quota in decimal.
inline platform::Gbk radioText(const app::PrizeItem& item) {
    return " " + item.项目名称 + "(" + platform::fromInt(item.已抽名额) + "/" +
           platform::fromInt(item.名额) + ")";
}

// Opens the participant database; when it is open already, or missing, nothing changes.
inline void openParticipants(app::Context& ctx) {
    // Silent by rule: a refused file reads as an empty roster here, and Start tells the refusal.
    (void)ctx.participants.open(app::runfolder::participantDatabase(ctx));
}

}  // namespace draw::engine
