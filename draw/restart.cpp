// Restart: every participant drawable again, the drawn counts and the board reset, the screen back
// to idle and the background music from its start. A run under way is not stopped.
#include "draw/drawscreen.h"
#include "draw/engine.h"
#include "draw/loaddrawsettings.h"
#include "draw/media.h"
#include "platform/ini.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

namespace draw {

using platform::gbk;

void DrawScreen::OnRestartClicked() {
    // A missing database is refused at the open; the unmark and close then do nothing.
    engine::openParticipants(m_ctx);
    m_ctx.participants.unmarkAll();
    m_ctx.participants.close();

    // The five counts go in one replacement of the file, so a crash never resets only some.
    const platform::Gbk drawnKey = gbk("已抽名额");
    std::vector<platform::Gbk> sections;
    for (int n = 1; n <= 5; ++n) sections.push_back(engine::itemSection(n));
    std::vector<platform::IniFile::Edit> edits;
    for (const auto& section : sections) edits.push_back({section, drawnKey, std::nullopt});
    platform::IniFile(engine::settingsFile(m_ctx)).writeAll(edits);
    LoadDrawSettings(m_ctx);

    ui->标签EX_中奖名单->setText(gbk("本次中奖名单"));
    ui->编辑框EX_榜单->setText(gbk(" 幸运星榜单"));
    ui->图片框EX_静音->show();
    ui->图片框EX_声音->hide();
    ui->标签EX_过度状态->hide();
    ui->按钮EX_开始->show();
    ui->图片框EX_照片->setPicture(media::PlaceholderPhoto());
    ui->标签EX_幸运星->setText(gbk("幸运星"));
    for (int n = 1; n <= 5; ++n) prizeRadio(n)->setEnabled(true);
    WriteWinnersFile();
    m_ctx.runtime.sound().playMusic({engine::musicFile(m_ctx)}, -1);
}

}  // namespace draw
