#pragma once
// The runtime of the real program: Qt dialogs and menus skinned like the kit, QSystemTrayIcon,
// real timers, SDL2_mixer sound (silent when there is no device) and a generator seeded once from
// the system's entropy source.
#include <QString>
#include <memory>

#include "platform/runtime/runtime.h"

namespace platform {

class QtRuntime final : public Runtime {
public:
    // The title is the program's name, shown on the last-resort box of fatal().
    explicit QtRuntime(QString programTitle = {});
    ~QtRuntime() override;

    int messageBox(QWidget* owner, const Gbk& text, Icon icon, Buttons buttons,
                   const Gbk& caption) override;
    void styledBox(QWidget* owner, const Gbk& text, int style, const Gbk& title,
                   int autoCloseMs = 0) override;
    std::optional<Gbk> inputBox(QWidget* owner, const Gbk& title, const Gbk& prompt) override;
    std::optional<std::filesystem::path> openFile(QWidget* owner, const Gbk& filter) override;
    std::vector<std::filesystem::path> openFiles(QWidget* owner, const Gbk& title,
                                                 const Gbk& filter) override;
    int popupMenu(QWidget* owner, const std::vector<Gbk>& items, QPoint at) override;
    int trayMenu(QWidget* owner, const std::vector<Gbk>& items) override;
    QPoint pointerPos() const override;
    bool hasSystemTray() const override;
    std::unique_ptr<Tray> createTray(QWidget* owner, std::string_view iconBytes,
                                     std::function<void(int code)> onEvent) override;
    void focus(QWidget* control) override;
    [[noreturn]] void fatal(const Gbk& text) override;
    Sound& sound() override;
    Clock& clock() override;
    Random& random() override;

    // From now on every box, dialog and menu returns at once with its leaving answer (Cancel, No,
    // OK, nothing chosen), so an exit asked for from outside (a signal) is never held up by a box
    // that a handler shows on its way out.
    void beginShutdown();
    bool shuttingDown() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace platform
