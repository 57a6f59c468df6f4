// The draw screen's construction and its opening: builds the controls from the window template,
// binds every control, clock and frame event to its handler, and on opening captures the layout,
// puts up the tray icon, starts the background music, loads the settings and starts the slogan.
// The controls follow every load of the engine.
// The handlers themselves live in the files named in drawscreen.h.
#include "draw/drawscreen.h"

#include <QFile>
#include <algorithm>
#include <vector>

#include "app/drawsettingsfile.h"
#include "app/runfolder.h"
#include "draw/engine.h"
#include "draw/media.h"
#include "platform/files.h"
#include "platform/kit/excheckbox.h"
#include "platform/kit/exframe.h"
#include "platform/kit/exradio.h"
#include "ui_drawscreen.h"

// The skin pictures sit in a static library: nothing pulls them into the program unless they are
// registered by name.
static void initScreenResources() { Q_INIT_RESOURCE(screen); }

namespace draw {

namespace {

// A skin picture compiled into the program (screen.qrc); empty when it is missing.
std::string skinPicture(const char* name) {
    [[maybe_unused]] static const bool registered = (initScreenResources(), true);
    QFile file(QStringLiteral(":/screen/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Radios and check boxes have no font scaling of their own: their fonts follow their height as
// the big labels' fonts do, so that the prize list stays readable on a maximised screen.
struct DesignFont {
    QWidget* control;
    int height;
    qreal pointSize;
};

void followHeight(const std::vector<DesignFont>& fonts) {
    for (const DesignFont& d : fonts) {
        if (d.height <= 0 || d.pointSize <= 0 || d.control->height() <= 0) continue;
        QFont f = d.control->font();
        f.setPointSizeF(std::max(1.0, d.pointSize * d.control->height() / d.height));
        d.control->setFont(f);
    }
}

}  // namespace

DrawScreen::DrawScreen(app::Context& ctx)
    : 时钟1(ctx.runtime.clock(), this),
      时钟2(ctx.runtime.clock(), this),
      时钟3(ctx.runtime.clock(), this),
      m_ctx(ctx),
      m_state(ctx.state),
      ui(std::make_unique<Ui::DrawScreen>()),
      m_engine(ctx) {
    ui->setupUi(this);
    m_engine.setFollower([this](const DrawEngine::Loaded& loaded) { showLoaded(loaded); });
    ui->图片框EX_静音->setPicture(skinPicture("mute.png"));
    ui->图片框EX_声音->setPicture(skinPicture("soundon.png"));
    connectControls();
}

DrawScreen::~DrawScreen() {
    // The layout tables outlive the screen; once it is gone their handles point nowhere, so a
    // screen created later must not move anything before its own capture. Tables that already
    // hold a newer screen's children are left alone.
    if (!m_state.LayoutHandles.empty() && m_state.LayoutHandles.front()->parentWidget() != this)
        return;
    m_state.LayoutChildCount = 0;
    m_state.LayoutRects.clear();
    m_state.LayoutHandles.clear();
    m_state.LayoutFractions.clear();
}

ExRadio* DrawScreen::prizeRadio(int n) const {
    ExRadio* radios[] = {ui->单选框EX1, ui->单选框EX2, ui->单选框EX3, ui->单选框EX4, ui->单选框EX5};
    return n >= 1 && n <= app::kPrizeItemCount ? radios[n - 1] : nullptr;
}

ExCheckBox* DrawScreen::prizeCheck(int n) const {
    ExCheckBox* checks[] = {ui->选择框EX1, ui->选择框EX2, ui->选择框EX3, ui->选择框EX4,
                            ui->选择框EX5};
    return n >= 1 && n <= app::kPrizeItemCount ? checks[n - 1] : nullptr;
}

void DrawScreen::connectControls() {
    for (int n = 1; n <= app::kPrizeItemCount; ++n)
        connect(prizeRadio(n), &QAbstractButton::clicked, this,
                [this, n] { OnPrizeItemChosen(n); });

    connect(ui->按钮EX_开始, &QAbstractButton::clicked, this, [this] { OnStartClicked(); });
    connect(ui->按钮EX_暂停, &QAbstractButton::clicked, this, [this] { OnPauseClicked(); });
    connect(&时钟1, &ExClock::tick, this, &DrawScreen::OnRollTick);
    connect(&时钟2, &ExClock::tick, this, &DrawScreen::OnRevealTick);
    connect(&时钟3, &ExClock::tick, this, &DrawScreen::OnSloganTick);

    connect(ui->标签EX_重新开始, &ExLabel::pressed, this, &DrawScreen::OnRestartClicked);
    connect(ui->标签EX_重新开始, &ExLabel::pointerEntered, this, &DrawScreen::OnRestartLabelEnter);
    connect(ui->标签EX_重新开始, &ExLabel::pointerLeft, this, &DrawScreen::OnRestartLabelLeave);
    connect(ui->标签EX_查看榜单, &ExLabel::pressed, this, &DrawScreen::OnBoardToggle);
    connect(ui->标签EX_查看榜单, &ExLabel::pointerEntered, this, &DrawScreen::OnBoardLabelEnter);
    connect(ui->标签EX_查看榜单, &ExLabel::pointerLeft, this, &DrawScreen::OnBoardLabelLeave);

    connect(ui->图片框EX_静音, &ExPicture::pressed, this, &DrawScreen::OnMuteClicked);
    connect(ui->图片框EX_声音, &ExPicture::pressed, this, &DrawScreen::OnSoundOnClicked);

    connect(this, &ExWindow::sizeChanged, this, &DrawScreen::ApplyChildLayout);
    std::vector<DesignFont> prizeFonts;
    for (int n = 1; n <= app::kPrizeItemCount; ++n)
        for (QWidget* w :
             {static_cast<QWidget*>(prizeRadio(n)), static_cast<QWidget*>(prizeCheck(n))})
            prizeFonts.push_back({w, w->height(), w->font().pointSizeF()});
    connect(this, &ExWindow::sizeChanged, this, [this, prizeFonts] {
        followHeight(prizeFonts);
        // A re-layout raises every control in turn, which can bury the board under the winners
        // panel it is meant to cover.
        if (!ui->编辑框EX_榜单->isHidden()) ui->编辑框EX_榜单->raise();
    });
    connect(ui->窗口EX1, &ExFrame::controlButton, this, &DrawScreen::OnDrawScreenFrameButton);
}

void DrawScreen::OnDrawScreenCreated() {
    m_state.LayoutChildCount = CaptureChildLayout(this);
    m_state.ToggleFlag = false;
    m_tray = m_ctx.runtime.createTray(this, media::TrayIcon(),
                                      [this](int code) { OnDrawScreenTrayEvent(code); });
    m_ctx.runtime.sound().playMusic({app::runfolder::backgroundMusic(m_ctx)}, -1);
    // What a kill cut short is finished before the files are loaded.
    const platform::Result<> completed = m_engine.completeInterrupted();
    m_engine.load();
    tellUnreadableSettings();
    if (!completed) tellCompletionFailed(completed.failure().file);
    时钟3.setPeriod(200);
}

void DrawScreen::tellUnreadableSettings() {
    // A folder, a FIFO or a device in its place, or no permission: told as the settings window
    // tells it. A missing file is no failure.
    const app::DrawSettingsFile settings(m_ctx);
    if (const platform::Result<> readable = settings.readable(); !readable)
        m_ctx.runtime.message(this, readable.failure().untouchedText(), platform::Icon::Error);
}

void DrawScreen::showLoaded(const DrawEngine::Loaded& loaded) {
    ui->标签EX_活动语->setGbkText(loaded.slogan);
    // Shared, not copied: a board of hundreds of megabytes opens at once.
    ui->编辑框EX_榜单->setGbkText(m_engine.records().sharedBoard());
    for (int n = 1; n <= app::kPrizeItemCount; ++n)
        prizeRadio(n)->setGbkText(engine::radioText(m_state.item(n)));
    for (int n = 1; n <= app::kPrizeItemCount; ++n)
        prizeCheck(n)->setGbkText(" " + m_state.item(n).奖品);
    for (int n = 1; n <= app::kPrizeItemCount; ++n)
        prizeCheck(n)->setChecked(m_state.item(n).complete());
    if (!loaded.formRead) return;
    const bool byPhoto = m_state.DrawForm == app::drawform::ByPhoto;
    ui->标签EX_显示->setVisible(!byPhoto);
    ui->图片框EX_照片->setVisible(byPhoto);
    ui->标签EX_幸运星->setVisible(byPhoto);
}

}  // namespace draw
