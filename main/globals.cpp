#include "main/globals.h"

namespace program {

using app::LayoutFraction;
using app::LayoutRect;
using app::PrizeItem;

void AllocateGlobals(app::DrawState& state) {
    state.PrizeTable.fill(PrizeItem{});
    state.LayoutChildCount = 0;
    state.LayoutRects.clear();
    state.LayoutHandles.clear();
    state.LayoutFractions.clear();
}

void FreeGlobals(app::DrawState& state) {
    for (PrizeItem& item : state.PrizeTable) {
        // Empty texts in their place give their memory back, as a release should.
        item.项目名称 = platform::Gbk();
        item.奖品 = platform::Gbk();
    }
    std::vector<LayoutRect>().swap(state.LayoutRects);
    std::vector<platform::WindowHandle>().swap(state.LayoutHandles);
    std::vector<LayoutFraction>().swap(state.LayoutFractions);
}

}  // namespace program
