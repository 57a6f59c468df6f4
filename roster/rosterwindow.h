#pragma once
// The roster window: the participant grid over database.edb (the program-wide handle the draw uses
// too) and the photos folder, with in-place edits kept in step with the picture files, adding,
// deleting, clearing, batch import and the demo roster. It holds no roster data of its own: the
// grid reads the records afresh at every re-bind. Handlers are spread over files by concern
// (rosterwindow.cpp, syncedit.cpp, addparticipant.cpp, deleteclear.cpp, batchupload.cpp,
// initialise.cpp).
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "app/context.h"
#include "app/runfolder.h"
#include "platform/kit/exwindow.h"

namespace Ui {
class RosterWindow;
}
class DataSource;
class DatabaseProvider;

namespace roster {

class RosterWindow final : public ExWindow {
    Q_OBJECT
public:
    explicit RosterWindow(app::Context& ctx);
    ~RosterWindow() override;

    void onCreated() override { RefreshRoster(); }
    Ui::RosterWindow& controls() const { return *ui; }

    // Grid binding and selection (rosterwindow.cpp)
    void RefreshRoster();
    void ShowSelectedParticipant();
    bool NameMatchesBox() const;
    // In-place edit of row a, column c (syncedit.cpp); before: the row's fields as they stood
    // before the edit.
    void SyncEditedCell(int a, int c, const std::vector<platform::Gbk>& before, bool written);
    // One participant (addparticipant.cpp)
    void ChoosePhoto();
    void AddParticipant();
    // Delete, clear, help, leave (deleteclear.cpp)
    void DeleteParticipant();
    void ClearRoster();
    void ShowRosterHelp();
    void LeaveRoster();
    // Batch import (batchupload.cpp)
    void BatchUploadPhotos();
    // Database creation and the demo roster (initialise.cpp)
    void InitialiseRoster();

    // How many times the batch import looks again for copies that have not shown in the photos
    // folder (one progress box of a second each) before it reports anyway.
    static constexpr int kUploadWaitPasses = 5;

private:
    std::filesystem::path databasePath() const {
        return app::runfolder::participantDatabase(m_ctx);
    }
    std::filesystem::path photosFolder() const { return app::runfolder::photosFolder(m_ctx); }
    // photos / a GBK name; empty (never a path outside photos) when the name is no plain file name.
    std::filesystem::path photoPath(const platform::Gbk& gbkName) const;
    // A photo is pending exactly while the upload button is hidden.
    bool photoPending() const;
    // Refuses a text that would become a file name outside photos: shows why and returns true.
    bool refuseUnsafeFileName(const platform::Gbk& text);
    int message(const char* utf8, platform::Icon icon);
    // Opens database.edb (an open one stays as it is). A file that is there but refused (damaged,
    // another program's, newer) is told with the reason and true returned: the handler then
    // changes nothing. A missing one reads as an empty roster without a word.
    bool refuseDamagedRoster();
    // Opens database.edb (an open one stays as it is); a refusal says why, a missing file too.
    platform::Result<> openRoster();
    // Tells why database.edb was refused or could not be written, and that it was left as it was.
    void reportDatabaseFailure(const platform::Failure& failure);
    // In-place edit helpers (syncedit.cpp): gives row a back its 姓名 and 照片; moves the row's
    // picture to newPhoto and writes the field the edit carries, true when both happened (a
    // failure is told and leaves the row and the picture as they were).
    void restoreRow(int a, const platform::Gbk& name, const platform::Gbk& photo);
    bool carryEditToPicture(int a, int c, const platform::Gbk& oldName,
                            const platform::Gbk& oldPhoto, const platform::Gbk& newPhoto);

    app::Context& m_ctx;
    std::unique_ptr<Ui::RosterWindow> ui;
    DataSource* 数据源1;
    DatabaseProvider* 数据库提供者1;
    // 通用对话框1: the runtime's open-file dialog, and the file name it holds after a choice.
    std::filesystem::path m_dialogFileName;
    bool m_rebinding = false;  // the grid's row events during a re-bind are not the operator's
};

}  // namespace roster
