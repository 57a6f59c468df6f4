#pragma once
// The draw screen, the program's main window: prize items, the rolling display, the reveal of the
// winners, the winners panel and the lucky-star board, restart, the slogan marquee, the menu, the
// tray icon, the sound toggles and the proportional layout. The handlers are spread over files by
// concern (drawscreen.cpp, drawrun.cpp, winnerdraw.cpp, restart.cpp, layout.cpp, marquee.cpp,
// screencontrols.cpp); the program-wide draw state lives in app::DrawState.
#include <filesystem>
#include <memory>

#include "app/context.h"
#include "draw/drawrecords.h"
#include "platform/kit/exclock.h"
#include "platform/kit/exwindow.h"

namespace Ui {
class DrawScreen;
}
class ExRadio;
class ExCheckBox;

namespace draw {

class DrawScreen final : public ExWindow {
    Q_OBJECT
public:
    explicit DrawScreen(app::Context& ctx);
    ~DrawScreen() override;

    void onCreated() override { OnDrawScreenCreated(); }

    // Controls by prize item n = 1..5.
    ExRadio* prizeRadio(int n) const;
    ExCheckBox* prizeCheck(int n) const;
    Ui::DrawScreen& controls() const { return *ui; }
    // The board's bytes and who won what: the source of every write of 中奖名单.txt.
    DrawRecords& records() { return m_records; }

    ExClock 时钟1;  // rolling clock
    ExClock 时钟2;  // reveal clock
    ExClock 时钟3;  // slogan clock

    // Opening and layout (drawscreen.cpp, layout.cpp)
    void OnDrawScreenCreated();
    int CaptureChildLayout(platform::WindowHandle screen);
    void ApplyChildLayout();

    // Draw run (drawrun.cpp)
    void OnPrizeItemChosen(int n);
    void OnStartClicked();
    void OnRollTick();
    void OnPauseClicked();
    void OnRevealTick();

    // Winner draw and end of run (winnerdraw.cpp)
    void CheckEightyPercentRule();
    void DrawWinner();
    void FinishDrawRun(int item);
    // Writes the board the draw keeps to 中奖名单.txt, whole; false when it could not.
    bool WriteWinnersFile();
    // At the opening: completes a restart that the end of the program cut short.
    void CompleteInterruptedRestart();

    // Restart (restart.cpp)
    void OnRestartClicked();

    // Slogan marquee (marquee.cpp)
    void OnSloganTick();

    // Menu, tray, frame buttons, sound toggles, hover effects (screencontrols.cpp)
    void OpenRosterWindow();
    void OpenSettingsWindow();
    void ShowAboutMessage();
    void ShowUpdateMessage();
    void CloseDrawScreen();
    void OnDrawScreenTrayEvent(int code);
    void OnDrawScreenFrameButton(int value);
    void OnMuteClicked();
    void OnSoundOnClicked();
    void OnRestartLabelEnter();
    void OnRestartLabelLeave();
    void OnBoardLabelEnter();
    void OnBoardLabelLeave();
    void OnBoardToggle();

private:
    void connectControls();
    // Shows the participant database's current record as DrawForm says (rolling and winners).
    void showCurrentRecord();
    // Shows the menu 设置 (items in order 添加参选人, 设置抽奖, 关于我们, 检查更新, 退出系统) and
    // runs the chosen item.
    void runSettingsMenuItem(int index);
    // What recordWinner could not write (empty when nothing failed) and whether the winner got
    // on the board, marked: only then may he be shown.
    struct Recorded {
        std::filesystem::path failed;
        bool onBoard = false;
    };
    // Records the picked winner of the item in database.edb, 中奖名单.txt and setting.ini, in
    // this order, stopping at the first that cannot be written.
    Recorded recordWinner(int item, const platform::Gbk& shown);
    // The screen back to idle after a run of the item, as the end of a run leaves it.
    void endRun(int item);
    // Stops the run when a record could not be written and says which file.
    void stopUnrecorded(int item, const std::filesystem::path& file, bool winnerOnBoard);

    app::Context& m_ctx;
    app::DrawState& m_state;
    std::unique_ptr<Ui::DrawScreen> ui;
    std::unique_ptr<platform::Tray> m_tray;
    DrawRecords m_records;
    // The item's 已抽名额 stored before the run's first winner, for the congratulation line.
    std::int32_t m_storedAtRunStart = 0;
};

}  // namespace draw
