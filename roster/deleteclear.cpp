// Deleting one participant, clearing the roster, the help notes and leaving for the settings.
#include "platform/files.h"
#include "roster/participantfields.h"
#include "roster/rosterwindow.h"
#include "ui_rosterwindow.h"

namespace roster {

using platform::Gbk;
using platform::gbk;
namespace files = platform::files;

void RosterWindow::DeleteParticipant() {
    auto& db = m_ctx.participants;
    const Gbk name = ui->编辑框EX_姓名->gbkText();
    if (refuseDamagedRoster()) return;
    db.first();
    if (!db.findNext([this] { return NameMatchesBox(); })) {
        m_ctx.runtime.message(this, gbk("“") + name + gbk("”不存在或者已经被删除！"),
                              platform::Icon::Error);
    } else {
        // The draw's clocks may move the current record while the question is open: act on the
        // record found now.
        const int found = db.position();
        const Gbk photo = db.field(k照片);
        const int answer =
            m_ctx.runtime.message(this, gbk("确定删除“") + name + gbk("”?"),
                                  platform::Icon::Question, platform::Buttons::YesNo);
        if (answer == platform::answer::Yes) {
            // The draw may have closed it meanwhile: reopened, or refused and told (nothing is
            // then deleted).
            if (!refuseDamagedRoster()) {
                db.go(found);
                // A file gone meanwhile fails for the reason the open gives.
                platform::Result<> deleted = openRoster();
                if (deleted) deleted = db.mark();
                if (deleted) deleted = db.purge();
                // A picture that is gone already needs no deleting: silent by rule.
                if (deleted && !photo.empty()) (void)files::deleteFile(photoPath(photo));
                if (!deleted) reportDatabaseFailure(deleted.failure());
            }
        }
        ui->编辑框EX_姓名->setGbkText(Gbk{});
        ui->编辑框EX_备注->setGbkText(Gbk{});
        ui->图片框EX1->clear();
        ui->按钮EX_上传照片->show();
    }
    RefreshRoster();
}

void RosterWindow::ClearRoster() {
    auto& db = m_ctx.participants;
    if (refuseDamagedRoster()) return;
    const int answer =
        m_ctx.runtime.messageBox(this, gbk("系统全部数据将要被清空？"), platform::Icon::Warning,
                                 platform::Buttons::OkCancel, gbk("警告："));
    if (answer == platform::answer::Ok) {
        // Pictures that cannot be deleted stay in the folder, silently: the roster is what counts.
        (void)files::deleteFolder(photosFolder());
        // The draw may have closed it while the question was open: reopened, or refused and told.
        if (!refuseDamagedRoster() && db.isOpen(databasePath()))
            if (const platform::Result<> cleared = db.removeAll(); !cleared)
                reportDatabaseFailure(cleared.failure());
        ui->编辑框EX_姓名->setGbkText(Gbk{});
        ui->编辑框EX_备注->setGbkText(Gbk{});
        ui->图片框EX1->clear();
        // Silent by rule: the next picture copy shows its own failure in the grid.
        (void)files::createFolder(photosFolder());
    }
    RefreshRoster();
}

void RosterWindow::ShowRosterHelp() {
    const Gbk text =
        gbk("  1、软件支持所有图片格式，要求大小控制在300KB以内（以200×240px为宜）。\r\n"
            "  2、批量上传的照片需要亲先预处理成 *(姓名).*（如：王小明.jpg、李晓红.gif "
            "等）图片格式文件，则姓名栏会自动以照片名写入。\r\n"
            "  3、双击表格可以直接进行修改，图片格式不能省略。\r\n"
            "  4、初始化默认设置内容为软件调试内容，编辑添加前先要清空数据。\r\n"
            "  "
            "5、若需要采取其他抽奖方式（如电话号码、身份证、数字等抽奖方式），可再备注一栏中添加相"
            "应内容。");
    m_ctx.runtime.styledBox(this, text, platform::style::None, gbk("添加注意事项："));
}

void RosterWindow::LeaveRoster() {
    m_ctx.windows.open(QStringLiteral("DrawSettingsWindow"));
    m_ctx.windows.close(this);
}

}  // namespace roster
