#pragma once
// The program-wide draw state: the prize table, the scalar variables of the draw and the layout
// tables of the draw screen, with the names and integer widths the draw uses. Created at start-up
// (AllocateGlobals), released by the exit routine (FreeGlobals); reached by the draw screen's
// handlers through the context.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/kit/childwindows.h"
#include "platform/text.h"

namespace app {

// The prize items of the draw: the prize table's rows, the screen's radios and setting.ini's
// sections 项目0 .. 项目4.
inline constexpr int kPrizeItemCount = 5;

struct PrizeItem {
    platform::Gbk 项目名称;
    std::int16_t 名额 = 0;      // total winners of the item
    std::int16_t 单次名额 = 0;  // winners per run
    std::int32_t 已抽名额 = 0;  // winners drawn so far
    platform::Gbk 奖品;

    // Complete when the drawn count equals the quota (the quota widened with its sign).
    bool complete() const { return 已抽名额 == static_cast<std::int32_t>(名额); }
};

struct LayoutRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct LayoutFraction {
    double x = 0, y = 0, width = 0, height = 0;
};

// The values of DrawMode: no winner twice within an item, or nobody twice across all items.
// setting.ini's 抽奖方式 holds them in digits (app::drawmodetext).
namespace drawmode {
constexpr std::int16_t PerItem = 1;
constexpr std::int16_t AcrossItems = 2;
}  // namespace drawmode

// The values of DrawForm: what rolls on the screen and names the winner. setting.ini's 抽奖形式
// holds them in digits (app::drawformtext).
namespace drawform {
constexpr std::int16_t ByName = 1;
constexpr std::int16_t ByPhoto = 2;
constexpr std::int16_t ByNote = 3;
}  // namespace drawform

struct DrawState {
    std::array<PrizeItem, kPrizeItemCount> PrizeTable{};  // item n is PrizeTable[n - 1]
    std::int16_t CurrentPrizeItem = 0;
    std::int16_t DrawMode = 0;
    std::int16_t DrawForm = 0;
    std::int32_t RunCounter = 0;
    std::int16_t RevealStep = 0;
    bool ToggleFlag = false;
    std::int16_t HeadingItem = 0;
    std::int16_t MarqueeState = 0;

    std::int32_t LayoutChildCount = 0;
    std::vector<LayoutRect> LayoutRects;
    std::vector<platform::WindowHandle> LayoutHandles;
    std::vector<LayoutFraction> LayoutFractions;

    PrizeItem& item(int n) { return PrizeTable[n - 1]; }
};

}  // namespace app
