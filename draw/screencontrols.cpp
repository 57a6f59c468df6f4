// The small controls around the draw: the menu 设置 (from the frame's settings button and the
// tray icon), the tray's left click, the frame's minimise button, the two sound pictures, the hover
// transparencies of the two corner labels and the lucky-star board toggle. None of them touches a
// file or the database; the draw run owns the clocks and tunes they look at.
#include "draw/drawscreen.h"

#include <vector>

#include "app/programtexts.h"
#include "draw/media.h"
#include "ui_drawscreen.h"

namespace draw {

namespace {

using platform::gbk;

const std::vector<platform::Gbk>& settingsMenu() {
    static const std::vector<platform::Gbk> items = {
        gbk("添加参选人"), gbk("设置抽奖"), gbk("关于我们"), gbk("检查更新"), gbk("退出系统")};
    return items;
}

// The contact details and the website are made up: the program uses no network.
const char* const kAboutText =
    "如您在使用中发现问题，欢迎通过Vexlo在线客服（电话：000-0000-0000，邮箱：service@vexlo."
    "example）"
    "提出您的意见和指正，以便我们不断改进软件！\r\n感谢您对本软件的支持与关注！";

}  // namespace

void DrawScreen::runSettingsMenuItem(int index) {
    switch (index) {
        case 0:
            OpenRosterWindow();
            break;
        case 1:
            OpenSettingsWindow();
            break;
        case 2:
            ShowAboutMessage();
            break;
        case 3:
            ShowUpdateMessage();
            break;
        case 4:
            CloseDrawScreen();
            break;
        default:
            break;  // menu dismissed
    }
}

void DrawScreen::OpenRosterWindow() { m_ctx.windows.open(QStringLiteral("RosterWindow")); }

void DrawScreen::OpenSettingsWindow() { m_ctx.windows.open(QStringLiteral("DrawSettingsWindow")); }

void DrawScreen::ShowAboutMessage() {
    m_ctx.runtime.message(this, gbk(kAboutText), platform::Icon::Information);
}

void DrawScreen::ShowUpdateMessage() {
    m_ctx.runtime.message(this, gbk(app::kUpdateNotice), platform::Icon::Information);
}

// The program goes on while another of its windows is open; the registry ends it with the last.
void DrawScreen::CloseDrawScreen() { m_ctx.windows.close(this); }

void DrawScreen::OnDrawScreenTrayEvent(int code) {
    if (code == 1) {
        m_ctx.windows.open(QStringLiteral("DrawScreen"));  // open already: restores, activates
        m_ctx.runtime.sound().resumeMusic();
    } else if (code == 3) {
        runSettingsMenuItem(m_ctx.runtime.trayMenu(this, settingsMenu()));
    }
}

void DrawScreen::OnDrawScreenFrameButton(int value) {
    if (value == ExFrame::Settings) {
        const QPoint at = m_ctx.runtime.pointerPos();
        runSettingsMenuItem(m_ctx.runtime.popupMenu(this, settingsMenu(), at));
    } else if (value == ExFrame::Minimise) {
        // Off the taskbar only where a tray icon can bring the screen back; on a desktop without
        // a tray the minimised screen stays on the taskbar, or the operator could never return.
        if (m_ctx.runtime.hasSystemTray()) setShownInTaskbar(false);
        m_ctx.runtime.sound().pauseMusic();
    }
}

void DrawScreen::OnMuteClicked() {
    if (时钟1.period() > 0)
        m_ctx.runtime.sound().stopAll();
    else
        m_ctx.runtime.sound().pauseMusic();
    ui->图片框EX_静音->hide();
    ui->图片框EX_声音->show();
}

void DrawScreen::OnSoundOnClicked() {
    if (时钟1.period() > 0)
        m_ctx.runtime.sound().playWav(m_state.ToggleFlag ? media::DrawTuneA() : media::DrawTuneB(),
                                      true);
    else
        m_ctx.runtime.sound().resumeMusic();
    ui->图片框EX_静音->show();
    ui->图片框EX_声音->hide();
}

void DrawScreen::OnRestartLabelEnter() { ui->标签EX_重新开始->setTransparency(180); }

void DrawScreen::OnRestartLabelLeave() { ui->标签EX_重新开始->setTransparency(255); }

void DrawScreen::OnBoardLabelEnter() {
    ui->标签EX_查看榜单->setTransparency(180);
    m_state.ToggleFlag = false;
}

void DrawScreen::OnBoardLabelLeave() { ui->标签EX_查看榜单->setTransparency(225); }

void DrawScreen::OnBoardToggle() {
    m_state.ToggleFlag = !m_state.ToggleFlag;
    ui->编辑框EX_榜单->setVisible(m_state.ToggleFlag);
    // The board shares its place with the winners panel; shown, it must be the one on top.
    if (m_state.ToggleFlag) ui->编辑框EX_榜单->raise();
}

}  // namespace draw
