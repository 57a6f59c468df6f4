// Adding one participant, with or without a photo chosen beforehand.
#include "platform/files.h"
#include "roster/participantfields.h"
#include "roster/rosterwindow.h"
#include "ui_rosterwindow.h"

namespace roster {

using platform::Gbk;
using platform::gbk;
namespace files = platform::files;

void RosterWindow::ChoosePhoto() {
    const auto chosen = m_ctx.runtime.openFile(this, gbk("图片文件(*.*)"));
    if (!chosen) return;
    m_dialogFileName = *chosen;
    ui->图片框EX1->setPicture(files::readAll(*chosen));
    ui->按钮EX_上传照片->hide();
}

void RosterWindow::AddParticipant() {
    const Gbk name = ui->编辑框EX_姓名->gbkText();
    if (name.empty()) {
        message("姓名不能为空！", platform::Icon::Information);
        return;
    }
    // The picture keeps the name with the chosen file's last four bytes, cut like the stored 照片
    // so that record and file always name the same picture.
    const bool withPhoto = photoPending();
    const Gbk photo =
        withPhoto ? platform::cutToWidth(
                        name + platform::rightBytes(files::gbkName(m_dialogFileName.filename()), 4),
                        kFieldWidth)
                  : Gbk{};
    if (refuseUnsafeFileName(name) || (withPhoto && refuseUnsafeFileName(photo))) return;

    auto& db = m_ctx.participants;
    if (refuseDamagedRoster()) return;
    db.first();
    if (db.findNext([this] { return NameMatchesBox(); })) {
        m_ctx.runtime.message(this, gbk("“") + name + gbk("”已经存在，请另取名！"),
                              platform::Icon::Information, platform::Buttons::YesNo);
        m_ctx.runtime.focus(ui->编辑框EX_姓名);
        return;
    }
    // Without a roster file (a missing one passed the check above) the add fails for the reason
    // the open gives.
    platform::Result<> added = openRoster();
    if (added) added = db.append({name, ui->编辑框EX_备注->gbkText(), photo});
    if (!added) {
        reportDatabaseFailure(added.failure());
        return;
    }
    if (withPhoto) {
        // Silent by rule: a failed copy leaves the participant without a picture, which the grid
        // shows.
        (void)files::copyFile(m_dialogFileName, photoPath(photo));
        ui->图片框EX1->clear();
    }
    ui->按钮EX_上传照片->show();
    RefreshRoster();
}

}  // namespace roster
