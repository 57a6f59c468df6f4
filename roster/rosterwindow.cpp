// The window itself: controls wired to their handlers, the grid's binding and the selected row.
#include "roster/rosterwindow.h"

#include "platform/files.h"
#include "platform/kit/databaseprovider.h"
#include "platform/kit/datasource.h"
#include "roster/participantfields.h"
#include "ui_rosterwindow.h"

namespace roster {

using platform::gbk;
namespace files = platform::files;

// Names the window and its two data objects, then wires every button and the grid's two signals to
// their handlers.
RosterWindow::RosterWindow(app::Context& ctx)
    : m_ctx(ctx),
      ui(std::make_unique<Ui::RosterWindow>()),
      数据源1(new DataSource(this)),
      数据库提供者1(new DatabaseProvider(ctx.recordFiles, this)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("RosterWindow"));
    数据源1->setObjectName(QStringLiteral("数据源1"));
    数据库提供者1->setObjectName(QStringLiteral("数据库提供者1"));
    ui->窗口EX1->setTitle(gbk("添加设置参选人名单"));
    ui->按钮EX_初始化->setGbkText(gbk("初始化\r\n默认设置"));
    // The operator comes to type a name; the grid taking the focus first would select its first
    // row and fill the boxes before anything was chosen.
    ui->编辑框EX_姓名->setFocus(Qt::OtherFocusReason);

    // Row changes raised while RefreshRoster re-binds the grid are dropped through m_rebinding,
    // and only rows above 0 fill the boxes.
    connect(ui->表格1, &ExGrid::currentRowChanged, this, [this](int row) {
        if (!m_rebinding && row > 0) ShowSelectedParticipant();
    });
    connect(ui->表格1, &ExGrid::cellEdited, this, &RosterWindow::SyncEditedCell);
    connect(ui->按钮EX_上传照片, &ExButton::clicked, this, &RosterWindow::ChoosePhoto);
    connect(ui->按钮EX_确认添加, &ExButton::clicked, this, &RosterWindow::AddParticipant);
    connect(ui->按钮EX_删除, &ExButton::clicked, this, &RosterWindow::DeleteParticipant);
    connect(ui->按钮EX_批量上传, &ExButton::clicked, this, &RosterWindow::BatchUploadPhotos);
    connect(ui->按钮EX_初始化, &ExButton::clicked, this, &RosterWindow::InitialiseRoster);
    connect(ui->按钮EX_清空数据, &ExButton::clicked, this, &RosterWindow::ClearRoster);
    connect(ui->按钮EX_帮助说明, &ExButton::clicked, this, &RosterWindow::ShowRosterHelp);
    connect(ui->按钮EX_保存退出, &ExButton::clicked, this, &RosterWindow::LeaveRoster);
}

RosterWindow::~RosterWindow() = default;

// Opens the database first so that a present but refused file is told before the grid reads it;
// after re-binding, the shared handle is closed, so each handler reopens it through openRoster.
void RosterWindow::RefreshRoster() {
    const auto file = databasePath();
    (void)refuseDamagedRoster();  // a refused file lists no participants, as a missing one
    数据库提供者1->setDatabaseFile(file);
    数据源1->setProvider(数据库提供者1);
    m_rebinding = true;
    ui->表格1->setDataSource(数据源1);
    ui->表格1->repaintNow();
    m_rebinding = false;
    m_ctx.participants.close(file);
}

void RosterWindow::ShowSelectedParticipant() {
    // Reads the grid's current row rather than the row the signal carried; each box takes its
    // field from the data source by field number.
    const int r = ui->表格1->currentRowNumber();
    ui->编辑框EX_姓名->setGbkText(数据源1->cell(r, k姓名));
    ui->编辑框EX_备注->setGbkText(数据源1->cell(r, k备注));
    const platform::Gbk photo = 数据源1->cell(r, k照片);
    if (photo.empty()) {
        ui->图片框EX1->clear();
    } else {
        ui->图片框EX1->setPicture(files::readAll(photoPath(photo)));
    }
    // Showing the button ends any pending photo choice, since photoPending is true only while the
    // button is hidden.
    ui->按钮EX_上传照片->show();
}

// Compares the current record's 姓名 with the name box; adding and deleting use it as the search
// predicate of findNext.
bool RosterWindow::NameMatchesBox() const {
    return m_ctx.participants.field(k姓名) == ui->编辑框EX_姓名->gbkText();
}

std::filesystem::path RosterWindow::photoPath(const platform::Gbk& gbkName) const {
    return files::inFolder(photosFolder(), gbkName);
}

bool RosterWindow::photoPending() const { return ui->按钮EX_上传照片->isHidden(); }

bool RosterWindow::refuseUnsafeFileName(const platform::Gbk& text) {
    if (files::isPlainFileName(text)) return false;
    m_ctx.runtime.message(this,
                          gbk("“") + text +
                              gbk("”不能用作照片的文件名：不能含有“/”或“\\”，也不能是“.”或“..”，"
                                  "请另取名！"),
                          platform::Icon::Information);
    return true;
}

int RosterWindow::message(const char* utf8, platform::Icon icon) {
    return m_ctx.runtime.message(this, gbk(utf8), icon);
}

platform::Result<> RosterWindow::openRoster() {
    auto& db = m_ctx.participants;
    const auto file = databasePath();
    // A handle already open on this file is kept as it is and counts as success.
    if (db.isOpen(file)) return {};
    return db.open(file);
}

bool RosterWindow::refuseDamagedRoster() {
    const platform::Result<> opened = openRoster();
    // With no database.edb, exists is false, so false is returned without a message and the caller
    // goes on; a present file the open refuses is reported and true is returned.
    if (opened || !files::exists(databasePath())) return false;
    reportDatabaseFailure(opened.failure());
    return true;
}

void RosterWindow::reportDatabaseFailure(const platform::Failure& failure) {
    m_ctx.runtime.message(this, failure.untouchedText(), platform::Icon::Error);
}

}  // namespace roster
