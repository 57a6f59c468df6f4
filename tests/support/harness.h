#pragma once
// The test harness: a temporary run folder and sign-in folder, the scripted runtime with its
// virtual clock, the window registry with every window of the program registered, the record
// databases and the draw state, put together into an app::Context as the program does at
// start-up. Windows are real Qt widgets on the offscreen platform; tests drive them by control
// name, advance virtual time, answer boxes from the script, then assert controls, files and
// records. A box the test did not expect fails the test.
#include <QString>
#include <QWidget>
#include <concepts>
#include <filesystem>
#include <memory>
#include <string>

#include "app/context.h"
#include "platform/kit/exframe.h"
#include "platform/kit/exwindow.h"
#include "tests/support/scriptedruntime.h"
#include "tests/support/gbkbytes.h"
#include "tests/support/tempfolder.h"

namespace test {

namespace fs = std::filesystem;

class Harness {
public:
    // Every window of the program registered; the folders are fresh and empty.
    Harness();
    ~Harness();

    app::Context& ctx() { return *m_ctx; }
    test::ScriptedRuntime& rt() { return m_runtime; }
    platform::WindowRegistry& windows() { return m_windows; }
    app::DrawState& state() { return m_state; }
    platform::RecordFiles& recordFiles() { return m_files; }
    const fs::path& runFolder() const { return m_runFolder; }
    const fs::path& allUsersFolder() const { return m_allUsers; }
    // run folder / a name written in the test (UTF-8).
    fs::path path(const char* utf8Name) const { return m_runFolder / utf8Name; }

    // Opens a window by its registered name and processes events; nullptr when it failed.
    ExWindow* open(const QString& name);
    template <class W>
    W* open(const QString& name) {
        return qobject_cast<W*>(open(name));
    }
    ExWindow* find(const QString& name) const { return m_windows.find(name); }

    // Actions on a control found by name in a window (fail the test when it is missing), each
    // followed by processing of posted events (deferred closes included).
    void click(QWidget* window, const char* control);  // button, check box, radio
    void press(QWidget* window, const char* control);  // left-button press (labels, pictures)
    void enter(QWidget* window, const char* control);  // pointer enters
    void leave(QWidget* window, const char* control);  // pointer leaves
    void type(QWidget* window, const char* control, const std::string& utf8);  // replaces the text
    void key(QWidget* window, const char* control, int code);  // key press (13 = Enter)
    void frameButton(QWidget* window, int value);              // an ExFrame::Button
    // Control lookup by name.
    QWidget* control(QWidget* window, const char* name) const;
    template <class C>
    C* control(QWidget* window, const char* name) const {
        return qobject_cast<C*>(control(window, name));
    }
    // GBK text of a control (label, button, check box, radio, edit boxes).
    platform::Gbk text(QWidget* window, const char* control) const;
    std::string textUtf8(QWidget* window, const char* control) const;
    bool shown(QWidget* window, const char* control) const;  // the control's own visible flag

    // Moves virtual time on, firing due timer ticks in order, and processes events.
    void advance(std::int64_t ms);
    // Processes posted events, deferred deletes included.
    static void pump();

    // Files in the run folder: whole content, GBK bytes.
    std::string read(const char* utf8Name) const;
    void write(const char* utf8Name, std::string_view bytes) const;
    template <std::same_as<platform::Gbk> Text>  // a literal stays bytes (the overload above)
    void write(const char* utf8Name, const Text& text) const {
        write(utf8Name, text.view());
    }

    // The participant database: created when missing, then filled with records (GBK fields).
    void makeRoster(const std::vector<std::vector<platform::Gbk>>& records);
    // Writes picture bytes (see makeJpeg) as run folder / photos / name.
    void putPhoto(const char* utf8Name, const std::string& bytes) const;

private:
    TempFolder m_root;  // removed last, after the windows and databases that use it
    fs::path m_runFolder, m_allUsers;
    test::ScriptedRuntime m_runtime;
    platform::WindowRegistry m_windows;
    platform::RecordFiles m_files;
    platform::RecordDatabase m_participants{m_files};
    app::DrawState m_state;
    std::unique_ptr<app::Context> m_ctx;
};

// The names of everything directly in a folder, sorted: what a test compares to see that nothing
// was added or left behind.
std::vector<std::string> namesIn(const fs::path& folder);

// "utf8" -> GBK, for test literals.
inline platform::Gbk g(const char* utf8) { return platform::gbk(utf8); }

// A small JPEG of the given size and colour, for fixtures.
std::string makeJpeg(int width, int height, unsigned rgb = 0x3366cc);

}  // namespace test
