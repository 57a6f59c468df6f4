// setting.ini through app::DrawSettingsFile: item n is read from and written to section 项目(n-1),
// the options from 抽奖, and each write changes exactly the keys it names, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/drawsettingsfile.h"
#include "tests/draw/engine_fixture.h"

namespace {

using enginetest::Item;
using enginetest::settingsText;
using test::g;

// Every item's values differ, so a key read from or written to a neighbour's section shows.
std::vector<Item> fiveItems() {
    // Each field carries the item's number n, so a value read from or written to a neighbouring
    // section shows up as a wrong digit. For n = 3 the fields are 奖项3, 30, 3, 23 and 奖品3, which
    // the reading test expects as name, quota, per-run count, drawn count and prize.
    std::vector<Item> items;
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        items.push_back({"奖项" + k, k + "0", k, std::to_string(20 + n), "奖品" + k});
    }
    return items;
}

class DrawSettingsFile : public ::testing::Test {
protected:
    // Every test starts from a fresh setting.ini holding the five items with settingsText's
    // default options, which the reading test finds as 2, 1, 100 and 祝你好运.
    void SetUp() override { test::writeBytes(h.path("setting.ini"), settingsText(fiveItems())); }
    // Raw bytes, so each comparison with settingsText is byte for byte.
    std::string bytes() const { return test::readBytes(h.path("setting.ini")); }

    test::Harness h;
};

TEST_F(DrawSettingsFile, ReadsEachItemFromItsOwnSection) {
    const app::DrawSettingsFile file(h.ctx());
    const app::DrawSettings s = file.read();
    for (int n = 1; n <= 5; ++n) {
        const platform::Gbk k = platform::fromInt(n);
        // Items are 1-based in drawnCount and in the section numbering but 0-based in s.items, so
        // item n sits at index n - 1.
        const app::PrizeItemSettings& item = s.items[n - 1];
        EXPECT_EQ(item.name, g("奖项") + k) << n;
        EXPECT_EQ(item.quota, k + "0") << n;
        EXPECT_EQ(item.perRun, k) << n;
        EXPECT_EQ(item.drawn, platform::fromInt(20 + n)) << n;
        EXPECT_EQ(item.prize, g("奖品") + k) << n;
        // drawnCount gives the drawn value as a number, e.g. 25 for item 5.
        EXPECT_EQ(file.drawnCount(n), 20 + n) << n;
    }
    EXPECT_EQ(s.options.mode, platform::Gbk("2"));
    EXPECT_EQ(s.options.form, platform::Gbk("1"));
    EXPECT_EQ(s.options.speed, platform::Gbk("100"));
    EXPECT_EQ(file.speed(), platform::Gbk("100"));
    EXPECT_EQ(s.options.slogan, g("祝你好运"));
}

TEST_F(DrawSettingsFile, SaveFormKeepsTheDrawnCountsAndTheOptionsLeftEmpty) {
    app::DrawSettingsFile file(h.ctx());
    app::DrawSettings form = file.read();
    for (auto& item : form.items) {
        item.name += g("新");
        item.drawn = "99";  // not the form's to write
    }
    // The expected text names no mode, so an emptied mode must leave the file's existing value in
    // place.
    form.options.mode.clear();
    form.options.form = "3";
    form.options.slogan.clear();
    ASSERT_TRUE(file.saveForm(form));

    std::vector<Item> expected = fiveItems();
    for (Item& item : expected) item.name += "新";
    // The drawn counts stay at 21 to 25 despite the 99 typed into the form.
    EXPECT_EQ(bytes(), settingsText(expected, {.form = "3", .slogan = ""}));
}

TEST_F(DrawSettingsFile, DrawnCountWritesAndDeletionsTouchOnlyThatKey) {
    app::DrawSettingsFile file(h.ctx());
    std::vector<Item> expected = fiveItems();
    // Item 4 is written to section 项目3, which is why expected[3] is the entry that changes.
    ASSERT_TRUE(file.writeDrawnCount(4, 7));
    expected[3].drawn = "7";
    EXPECT_EQ(bytes(), settingsText(expected));

    ASSERT_TRUE(file.deleteDrawnCounts());
    // Deletion removes the drawn key from every section rather than writing a zero, so each
    // expected item has no drawn value at all.
    for (Item& item : expected) item.drawn.reset();
    EXPECT_EQ(bytes(), settingsText(expected));
}

}  // namespace
