#include "settings/drawsettingswindow.h"

#include "draw/loaddrawsettings.h"
#include "platform/files.h"
#include "platform/kit/exbutton.h"
#include "platform/kit/exedit.h"
#include "platform/kit/exradio.h"
#include "settings/drawsettingsdefaults.h"
#include "ui_drawsettingswindow.h"

namespace settings {

using platform::gbk;

DrawSettingsWindow::DrawSettingsWindow(app::Context& ctx)
    : m_ctx(ctx), ui(std::make_unique<Ui::DrawSettingsWindow>()) {
    ui->setupUi(this);
    connect(ui->按钮EX_保存, &ExButton::clicked, this, [this] { SaveDrawSettings(); });
    connect(ui->按钮EX_重置默认, &ExButton::clicked, this, [this] { ResetDrawSettingsDefaults(); });
    connect(ui->按钮EX_返回, &ExButton::clicked, this, [this] { ReturnToDrawScreen(); });
    connect(ui->按钮EX_帮助说明, &ExButton::clicked, this, [this] { ShowDrawSettingsHelp(); });
}

DrawSettingsWindow::~DrawSettingsWindow() = default;

std::array<DrawSettingsWindow::ItemRow, app::kPrizeItemCount> DrawSettingsWindow::itemRows() const {
    return {{
        {ui->编辑框EX_奖项0, ui->编辑框EX_名额0, ui->编辑框EX_单次名额0, ui->编辑框EX_奖品0},
        {ui->编辑框EX_奖项1, ui->编辑框EX_名额1, ui->编辑框EX_单次名额1, ui->编辑框EX_奖品1},
        {ui->编辑框EX_奖项2, ui->编辑框EX_名额2, ui->编辑框EX_单次名额2, ui->编辑框EX_奖品2},
        {ui->编辑框EX_奖项3, ui->编辑框EX_名额3, ui->编辑框EX_单次名额3, ui->编辑框EX_奖品3},
        {ui->编辑框EX_奖项4, ui->编辑框EX_名额4, ui->编辑框EX_单次名额4, ui->编辑框EX_奖品4},
    }};
}

std::array<DrawSettingsWindow::ChoiceGroup, 3> DrawSettingsWindow::choiceGroups() const {
    return {{
        {&app::DrawOptions::mode,
         {{ui->单选框EX_单项奖, app::drawmodetext::PerItem},
          {ui->单选框EX_全部奖项, app::drawmodetext::AcrossItems}}},
        {&app::DrawOptions::form,
         {{ui->单选框EX_姓名, app::drawformtext::ByName},
          {ui->单选框EX_照片, app::drawformtext::ByPhoto},
          {ui->单选框EX_备注, app::drawformtext::ByNote}}},
        // Fastest first: a save takes the first ticked radio in this order.
        {&app::DrawOptions::speed,
         {{ui->单选框EX_较快, app::drawspeedtext::Fast},
          {ui->单选框EX_一般, app::drawspeedtext::Normal},
          {ui->单选框EX_较慢, app::drawspeedtext::Slow}}},
    }};
}

void DrawSettingsWindow::tickMatching(const ChoiceGroup& group, const platform::Gbk& value) {
    const Choice* match = nullptr;
    for (const Choice& c : group.choices) {
        if (value == c.value) match = &c;
    }
    if (!match) return;
    // Every radio of the group is set explicitly, so the result does not hang on the grouping.
    for (const Choice& c : group.choices) c.radio->setTicked(&c == match);
}

void DrawSettingsWindow::OnDrawSettingsCreated() {
    const app::DrawSettingsFile file(m_ctx);
    const app::DrawSettings stored = file.read();
    const auto rows = itemRows();
    for (int n = 0; n < app::kPrizeItemCount; ++n) {
        const app::PrizeItemSettings& item = stored.items[n];
        const ItemRow& row = rows[n];
        // Shown exactly as stored: a quota is not converted to a number here.
        row.name->setGbkText(item.name);
        row.quota->setGbkText(item.quota);
        row.perRun->setGbkText(item.perRun);
        row.prize->setGbkText(item.prize);
    }
    for (const ChoiceGroup& group : choiceGroups())
        tickMatching(group, stored.options.*group.option);
    ui->编辑框EX_活动语句->setGbkText(stored.options.slogan);
    ui->编辑框EX_活动语句->setCursorPosition(0);  // a long slogan shows from its start
    // An empty form from a file that is there but cannot be read would look like no settings.
    if (const platform::Result<> readable = file.readable(); !readable)
        m_ctx.runtime.message(this, readable.failure().untouchedText(), platform::Icon::Error);
}

void DrawSettingsWindow::SaveDrawSettings() {
    // The keys replace the file in one write, so a crash during a save leaves the old settings
    // or the new ones whole, never some of each.
    app::DrawSettings form;
    const auto rows = itemRows();
    for (int n = 0; n < app::kPrizeItemCount; ++n) {
        app::PrizeItemSettings& item = form.items[n];
        item.name = rows[n].name->gbkText();
        item.quota = rows[n].quota->gbkText();
        item.perRun = rows[n].perRun->gbkText();
        item.prize = rows[n].prize->gbkText();
    }
    // A group with nothing ticked stays empty, which leaves its key as the file holds it.
    for (const ChoiceGroup& group : choiceGroups()) {
        for (const Choice& c : group.choices) {
            if (c.radio->isChecked()) {
                form.options.*group.option = c.value;
                break;
            }
        }
    }
    form.options.slogan = ui->编辑框EX_活动语句->gbkText();
    app::DrawSettingsFile file(m_ctx);
    if (const platform::Result<> saved = file.saveForm(form); !saved) {
        // Nothing was saved, so the draw screen keeps what it shows.
        reportWriteFailure(saved.failure());
        return;
    }
    draw::LoadDrawSettings(m_ctx);
}

void DrawSettingsWindow::reportWriteFailure(const platform::Failure& failure) {
    m_ctx.runtime.message(this, failure.untouchedText(), platform::Icon::Error);
}

void DrawSettingsWindow::ResetDrawSettingsDefaults() {
    const auto rows = itemRows();
    for (int n = 0; n < app::kPrizeItemCount; ++n) {
        const ItemDefaults& d = kDefaultItems[n];
        rows[n].name->setGbkText(gbk(d.name));
        rows[n].quota->setGbkText(gbk(d.quota));
        rows[n].perRun->setGbkText(gbk(d.perRun));
        rows[n].prize->setGbkText(gbk(d.prize));
    }
    const auto groups = choiceGroups();
    tickMatching(groups[0], app::drawmodetext::AcrossItems);
    tickMatching(groups[1], app::drawformtext::ByName);
    tickMatching(groups[2], app::drawspeedtext::Normal);
    ui->编辑框EX_活动语句->setGbkText(gbk(kDefaultSlogan));
    ui->编辑框EX_活动语句->setCursorPosition(0);

    // Only the drawn counts reach the file now; the form waits for a save.
    app::DrawSettingsFile file(m_ctx);
    if (const platform::Result<> deleted = file.deleteDrawnCounts(); !deleted)
        reportWriteFailure(deleted.failure());
}

void DrawSettingsWindow::ReturnToDrawScreen() {
    m_ctx.windows.open(QStringLiteral("DrawScreen"));
    m_ctx.windows.close(this);
}

void DrawSettingsWindow::ShowDrawSettingsHelp() {
    const platform::Gbk text = gbk(
        "  1、单项奖不重复被点选是指在一个奖项中（如：一等奖）参选人不会重复中奖。\r\n"
        "  2、全部奖项不重复被点选是指在所有奖项中参选人不会重复中奖（如某某已中任一奖奖项，后面"
        "抽奖则不会再次中奖）。\r\n"
        "  3、奖项名称也是可以修改的（如：金奖、银奖、参与奖等）。");
    m_ctx.runtime.styledBox(this, text, platform::style::None, gbk("说明："));
}

}  // namespace settings
