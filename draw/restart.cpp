// Restart: every participant drawable again, the drawn counts and the board reset, the screen back
// to idle and the background music from its start. A run under way is not stopped. An opening of
// the draw screen completes a restart that the end of the program cut short.
#include "draw/drawscreen.h"
#include "draw/engine.h"
#include "draw/loaddrawsettings.h"
#include "draw/media.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

namespace draw {

using platform::gbk;

namespace {

const char* const kFreshBoard = " 幸运星榜单";

// The five stored counts in one replacement of setting.ini, so a crash never clears only some.
bool DeleteDrawnCounts(const app::Context& ctx) {
    const platform::Gbk drawnKey = gbk("已抽名额");
    std::vector<platform::Gbk> sections;
    for (int n = 1; n <= 5; ++n) sections.push_back(engine::itemSection(n));
    std::vector<platform::IniFile::Edit> edits;
    for (const auto& section : sections) edits.push_back({section, drawnKey, std::nullopt});
    return platform::IniFile(engine::settingsFile(ctx)).writeAll(edits);
}

void tellRestartFailed(app::Context& ctx, DrawScreen* screen, const std::filesystem::path& file) {
    ctx.runtime.message(screen,
                        gbk("重新开始未能完成。\r\n无法写入文件：") +
                            platform::files::gbkName(file) +
                            gbk("\r\n请检查该文件（只读、磁盘已满等）后再点“重新开始”。"),
                        platform::Icon::Error);
}

}  // namespace

void DrawScreen::OnRestartClicked() {
    // Counts, then board, then marks: a kill between two steps leaves counts of 0 beside a full
    // board (as a reset of the settings does), or a fresh board beside marks that the next
    // opening clears; never a count or a board line without its mark.
    std::filesystem::path failed;
    if (!DeleteDrawnCounts(m_ctx)) {
        failed = engine::settingsFile(m_ctx);
    } else {
        m_records.reset(gbk(kFreshBoard));
        if (!WriteWinnersFile()) {
            failed = engine::winnersFile(m_ctx);  // the load below takes the board back
        } else {
            m_storedAtRunStart = 0;
            // A missing database is refused at the open; the unmark and close then do nothing.
            engine::openParticipants(m_ctx);
            if (m_ctx.participants.isOpen() && !m_ctx.participants.unmarkAll())
                failed = engine::participantsFile(m_ctx).replace_extension(".edb");
            m_ctx.participants.close();
        }
    }
    // The screen shows what the files now hold, whatever step failed.
    LoadDrawSettings(m_ctx);
    if (!failed.empty()) {
        tellRestartFailed(m_ctx, this, failed);
        return;
    }

    ui->标签EX_中奖名单->setGbkText(gbk("本次中奖名单"));
    ui->编辑框EX_榜单->setGbkText(m_records.board());
    ui->图片框EX_静音->show();
    ui->图片框EX_声音->hide();
    ui->标签EX_过度状态->hide();
    ui->按钮EX_开始->show();
    ui->图片框EX_照片->setPicture(media::PlaceholderPhoto());
    ui->标签EX_幸运星->setGbkText(gbk("幸运星"));
    for (int n = 1; n <= 5; ++n) prizeRadio(n)->setEnabled(true);
    m_ctx.runtime.sound().playMusic({engine::musicFile(m_ctx)}, -1);
}

void DrawScreen::CompleteInterruptedRestart() {
    // A board with nothing after its title next to marked participants: a restart wrote the
    // board and was ended before it cleared the marks.
    if (m_records.board() != gbk(kFreshBoard)) return;
    auto& db = m_ctx.participants;
    const bool wasOpen = db.isOpen();
    engine::openParticipants(m_ctx);
    bool anyMarked = false;
    for (int n = 1; n <= db.count() && !anyMarked; ++n) {
        db.go(n);
        anyMarked = db.isMarked();
    }
    if (anyMarked && !db.unmarkAll()) tellRestartFailed(m_ctx, this, db.store()->path());
    db.go(1);
    if (!wasOpen) db.close();
}

}  // namespace draw
