#pragma once
// The draw screen, the program's main window: prize items, the rolling display, the reveal of the
// winners, the winners panel and the lucky-star board, restart, the slogan marquee, the menu, the
// tray icon, the sound toggles and the proportional layout. The handlers are spread over files by
// concern (drawscreen.cpp, drawrun.cpp, winnerdraw.cpp, restart.cpp, layout.cpp, marquee.cpp,
// screencontrols.cpp); the program-wide draw state lives in app::DrawState, the board and every
// write of the draw's files in the DrawEngine it shows.
#include <filesystem>
#include <memory>

#include "app/context.h"
#include "draw/drawengine.h"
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

    Ui::DrawScreen& controls() const { return *ui; }
    // The draw's state and writes, which the screen shows.
    DrawEngine& engine() { return m_engine; }

    // Periods of the rolling, reveal and slogan clocks (0: stopped).
    int rollingPeriod() const { return 时钟1.period(); }
    int revealPeriod() const { return 时钟2.period(); }
    int sloganPeriod() const { return 时钟3.period(); }

    // One rolling tick, as the rolling clock gives it.
    void OnRollTick();
    // Takes the layout of the screen's children (layout.cpp); returns their count.
    int CaptureChildLayout(platform::WindowHandle screen);
    void ApplyChildLayout();
    void CloseDrawScreen();

private:
    // Controls by prize item n = 1..5.
    ExRadio* prizeRadio(int n) const;
    ExCheckBox* prizeCheck(int n) const;
    void connectControls();

    // Opening (drawscreen.cpp); the controls brought into line with what the engine loaded.
    void OnDrawScreenCreated();
    void showLoaded(const DrawEngine::Loaded& loaded);
    // A setting.ini that is there but cannot be read loads as blank items: says why.
    void tellUnreadableSettings();

    // Draw run (drawrun.cpp)
    void OnPrizeItemChosen(int n);
    void OnStartClicked();
    void OnPauseClicked();
    void OnRevealTick();
    // Shows the participant database's current record as DrawForm says (rolling and winners).
    void showCurrentRecord();

    // Winner draw and end of run (winnerdraw.cpp)
    void CheckEightyPercentRule();
    void DrawWinner();
    void FinishDrawRun(int item);
    // Stops the reveal and asks for more participants. The run stays halted (start button
    // hidden) until the operator restarts.
    void haltRun();
    // The screen back to idle after a run of the item, as the end of a run leaves it.
    void endRun(int item);
    // Stops the run when a record could not be written and says which file.
    void stopUnrecorded(int current, const std::filesystem::path& file, bool winnerOnBoard);

    // Restart (restart.cpp)
    void OnRestartClicked();
    void tellRestartFailed(const std::filesystem::path& file);
    // At the opening: what a kill cut short (a restart or a winner's records) could not be
    // finished.
    void tellCompletionFailed(const std::filesystem::path& file);
    // An error box: what could not be done, the file that could not be written, what to do then.
    void tellWriteFailed(const char* what, const std::filesystem::path& file, const char* then);

    // Slogan marquee (marquee.cpp)
    void OnSloganTick();

    // Menu, tray, frame buttons, sound toggles, hover effects (screencontrols.cpp)
    void OpenRosterWindow();
    void OpenSettingsWindow();
    void ShowAboutMessage();
    void ShowUpdateMessage();
    void OnDrawScreenTrayEvent(int code);
    void OnDrawScreenFrameButton(int value);
    void OnMuteClicked();
    void OnSoundOnClicked();
    void OnRestartLabelEnter();
    void OnRestartLabelLeave();
    void OnBoardLabelEnter();
    void OnBoardLabelLeave();
    void OnBoardToggle();
    // Shows the menu 设置 (items in order 添加参选人, 设置抽奖, 关于我们, 检查更新, 退出系统) and
    // runs the chosen item.
    void runSettingsMenuItem(int index);

    ExClock 时钟1;  // rolling clock
    ExClock 时钟2;  // reveal clock
    ExClock 时钟3;  // slogan clock
    app::Context& m_ctx;
    app::DrawState& m_state;
    std::unique_ptr<Ui::DrawScreen> ui;
    std::unique_ptr<platform::Tray> m_tray;
    DrawEngine m_engine;
};

}  // namespace draw
