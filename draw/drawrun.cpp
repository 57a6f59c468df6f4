// The draw run: prize-item choice, Start with its checks, the rolling display, Pause and the reveal
// countdown. The winner steps of the countdown (the 80% rule and the pick) are in winnerdraw.cpp.
#include "app/drawsettingsfile.h"
#include "app/participantrecord.h"
#include "app/runfolder.h"
#include "draw/drawscreen.h"
#include "draw/engine.h"
#include "draw/media.h"
#include "platform/files.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

namespace draw {

using platform::gbk;

void DrawScreen::OnPrizeItemChosen(int n) {
    m_state.CurrentPrizeItem = static_cast<std::int16_t>(n);
}

void DrawScreen::OnStartClicked() {
    const int current = m_state.CurrentPrizeItem;
    if (current == 0) {
        m_ctx.runtime.message(this, gbk("请选择抽奖项目。"), platform::Icon::Information);
        return;
    }
    const std::filesystem::path database = app::runfolder::participantDatabase(m_ctx);
    const platform::Result<> opened = m_ctx.participants.open(database);
    if (!opened && !m_ctx.participants.isOpen() &&
        std::filesystem::exists(std::filesystem::symlink_status(database))) {
        // Damaged, foreign, newer or no file at all: not the same as an empty roster.
        m_ctx.runtime.message(this,
                              gbk("参选人数据库无法读取，抽奖未开始。\r\n") +
                                  opened.failure().text() + gbk("\r\n该文件未作任何改动。"),
                              platform::Icon::Error);
        return;
    }
    if (m_ctx.participants.count() == 0) {
        m_ctx.runtime.message(this, gbk("参选人为空，请先添加参选人并设置抽奖参数。"),
                              platform::Icon::Information);
        m_ctx.participants.close();
        return;
    }
    if (m_state.item(current).complete()) {
        m_ctx.runtime.message(this, gbk("该奖项已抽奖完毕！"), platform::Icon::Information);
        return;
    }
    // Read now, not at the load, so a saved speed takes effect at the next Start. A period that
    // would never tick leaves the operator with no pause button: refused before anything starts.
    const app::DrawSettingsFile settings(m_ctx);
    const platform::Gbk speed = settings.speed();
    const std::int32_t period = platform::toInt(speed);
    if (period <= 0) {
        m_ctx.runtime.message(this,
                              gbk("抽奖速度“") + speed +
                                  gbk("”无效，抽奖未开始。\r\n请在“设置抽奖”中"
                                      "选择抽奖速度并保存（文件：") +
                                  platform::files::gbkName(settings.path()) + gbk("）。"),
                              platform::Icon::Information);
        return;
    }

    prizeCheck(current)->setChecked(true);
    for (int n = 1; n <= app::kPrizeItemCount; ++n)
        if (n != current) prizeRadio(n)->setEnabled(false);
    m_ctx.runtime.sound().stopAll();
    ui->标签EX_过度状态->show();
    ui->标签EX_过度状态->setGbkText(gbk("正在\r\n抽奖"));
    ui->按钮EX_开始->hide();
    ui->标签EX_中奖名单->setGbkText(gbk("本次中奖名单"));
    ui->标签EX_中奖名单->hide();
    m_state.ToggleFlag = !m_state.ToggleFlag;
    ui->图片框EX_静音->show();
    ui->图片框EX_声音->hide();
    m_ctx.runtime.sound().playWav(m_state.ToggleFlag ? media::DrawTuneA() : media::DrawTuneB(),
                                  true);
    m_state.RunCounter = 0;
    时钟1.setPeriod(period);
}

void DrawScreen::OnRollTick() {
    engine::openParticipants(m_ctx);
    // Drawn participants roll too: the display is only a show.
    const int count = m_ctx.participants.count();
    if (count > 0) m_ctx.participants.go(m_ctx.runtime.random().between(1, count));
    // With no records (the roster emptied or its file removed) the fields read as empty text.
    showCurrentRecord();
    if (++m_state.RunCounter == 15) {
        ui->标签EX_过度状态->hide();
        ui->按钮EX_暂停->show();
    }
}

void DrawScreen::showCurrentRecord() {
    const platform::Gbk name = m_ctx.participants.field(app::k姓名);
    switch (m_state.DrawForm) {
        case app::drawform::ByName:
            ui->标签EX_显示->setGbkText(name);
            ui->标签EX_幸运星->setGbkText(name);
            break;
        case app::drawform::ByPhoto:
            // A missing file, or a name that is no plain file name, clears the picture.
            ui->图片框EX_照片->setPictureFile(platform::files::inFolder(
                app::runfolder::photosFolder(m_ctx), m_ctx.participants.field(app::k照片)));
            ui->标签EX_幸运星->setGbkText(name);
            break;
        case app::drawform::ByNote:
            ui->标签EX_显示->setGbkText(m_ctx.participants.field(app::k备注));
            ui->标签EX_幸运星->setGbkText(name);
            break;
        default:
            break;  // an unknown form shows nothing
    }
}

void DrawScreen::OnPauseClicked() {
    时钟1.setPeriod(0);
    m_state.RunCounter = 0;
    m_ctx.runtime.sound().stopAll();
    ui->按钮EX_暂停->hide();
    ui->标签EX_过度状态->show();
    ui->标签EX_过度状态->setGbkText(gbk("即将\r\n揭晓"));
    ui->图片框EX_照片->setPicture(media::PlaceholderPhoto());
    ui->标签EX_幸运星->setGbkText(gbk("读取中…"));
    ui->标签EX_显示->setGbkText(gbk("读取中…"));
    m_state.RevealStep = 4;
    时钟2.setPeriod(1000);
}

void DrawScreen::OnRevealTick() {
    switch (--m_state.RevealStep) {
        case 3:
            m_ctx.runtime.sound().playWav(media::TickSound(), false);
            break;
        case 2:
            // Clears the previous winner's name; the photo box keeps the last winner's photo.
            ui->标签EX_幸运星->setGbkText(gbk("读取中…"));
            ui->标签EX_显示->setGbkText(gbk("读取中…"));
            break;
        case 1:
            CheckEightyPercentRule();
            break;
        case 0:
            DrawWinner();
            break;
        default:
            break;
    }
}

}  // namespace draw
