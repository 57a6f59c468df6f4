// Restart: every participant drawable again, the drawn counts and the board reset, the screen back
// to idle and the background music from its start. A run under way is not stopped. The engine
// writes; the screen shows the outcome.
#include "app/runfolder.h"
#include "draw/drawscreen.h"
#include "draw/media.h"
#include "platform/files.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

namespace draw {

using platform::gbk;

void DrawScreen::tellWriteFailed(const char* what, const std::filesystem::path& file,
                                 const char* then) {
    m_ctx.runtime.message(this,
                          gbk(what) + gbk("\r\n无法写入文件：") + platform::files::gbkName(file) +
                              gbk("\r\n请检查该文件（只读、磁盘已满等）后") + gbk(then),
                          platform::Icon::Error);
}

void DrawScreen::tellRestartFailed(const std::filesystem::path& file) {
    tellWriteFailed("重新开始未能完成。", file, "再点“重新开始”。");
}

void DrawScreen::tellCompletionFailed(const std::filesystem::path& file) {
    tellWriteFailed("上次中断的抽奖记录未能补全。", file, "重新打开抽奖界面。");
}

void DrawScreen::OnRestartClicked() {
    // The screen shows what the files now hold, whatever step failed.
    if (const platform::Result<> restarted = m_engine.restart(); !restarted) {
        tellRestartFailed(restarted.failure().file);
        return;
    }

    ui->标签EX_中奖名单->setGbkText(gbk("本次中奖名单"));
    ui->编辑框EX_榜单->setGbkText(m_engine.records().sharedBoard());
    ui->图片框EX_静音->show();
    ui->图片框EX_声音->hide();
    ui->标签EX_过度状态->hide();
    ui->按钮EX_开始->show();
    ui->图片框EX_照片->setPicture(media::PlaceholderPhoto());
    ui->标签EX_幸运星->setGbkText(gbk("幸运星"));
    for (int n = 1; n <= app::kPrizeItemCount; ++n) prizeRadio(n)->setEnabled(true);
    m_ctx.runtime.sound().playMusic({app::runfolder::backgroundMusic(m_ctx)}, -1);
}

}  // namespace draw
