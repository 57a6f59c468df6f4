#pragma once
// The runtime of the tests: answers message boxes, input boxes, file dialogs and menus from queues,
// records every box (text, caption, icon, buttons), menu, focus move and sound call in order, runs
// window timers on a virtual clock (advance(ms) fires every due tick in time order) and draws
// random numbers from a seeded generator or a queue. A box shown without a queued answer is
// reported through onUnexpected (the test harness fails the test with its text) and answered with
// the first button.
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "platform/runtime/runtime.h"

namespace test {

using platform::Buttons;
using platform::Clock;
using platform::Gbk;
using platform::Icon;
using platform::Random;
using platform::Runtime;
using platform::Sound;
using platform::Tray;

class VirtualClock final : public Clock {
public:
    void schedule(ExClock* timer, int periodMs) override;
    void cancel(ExClock* timer) override;
    std::int64_t nowMs() const override { return m_now; }
    // Moves time on by ms, firing every due tick in time order (ties in scheduling order) and
    // processing posted Qt events after each tick.
    void advance(std::int64_t ms);
    // When the next tick is due, -1 when no timer runs (lets a benchmark follow the real clock).
    std::int64_t nextDueMs() const;

private:
    struct Entry {
        QPointer<ExClock> timer;
        int period;
        std::int64_t due;
        std::uint64_t order;
    };
    std::map<ExClock*, Entry> m_timers;
    std::int64_t m_now = 0;
    std::uint64_t m_order = 0;
};

struct SoundCall {
    enum Kind { PlayWav, StopAll, PlayMusic, PauseMusic, ResumeMusic } kind;
    std::string wav;  // PlayWav: the bytes
    bool loop = false;
    std::vector<std::filesystem::path> files;  // PlayMusic
    int count = 0;
};

class RecordingSound final : public Sound {
public:
    void playWav(std::string_view bytes, bool loop) override;
    void stopAll() override;
    void playMusic(const std::vector<std::filesystem::path>& files, int count) override;
    void pauseMusic() override;
    void resumeMusic() override;
    const std::vector<SoundCall>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // What a listener would hear now.
    bool musicPlaying() const { return m_musicLoaded && !m_musicPaused; }
    bool musicLoaded() const { return m_musicLoaded; }
    const std::string& wavPlaying() const { return m_wav; }  // empty when none
    bool wavLooping() const { return m_wavLoop; }

private:
    std::vector<SoundCall> m_calls;
    bool m_musicLoaded = false;
    bool m_musicPaused = false;
    std::string m_wav;
    bool m_wavLoop = false;
};

class ScriptedRuntime final : public Runtime {
public:
    struct Box {
        Gbk text;
        Gbk caption;  // the title of a styled box
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        bool styled = false;
        int style = 0;
        int autoCloseMs = 0;
    };
    using Answerer = std::function<int(const Box&)>;

    ScriptedRuntime();

    // Queue the answer of the next message box (styled boxes need none: they are only recorded).
    void answer(int code);
    void answer(
        Answerer answerer);  // may advance the clock or click controls while the box is open
    void answerInput(std::optional<Gbk> text);
    void answerFile(std::optional<std::filesystem::path> file);
    void answerFiles(std::vector<std::filesystem::path> files);
    void answerMenu(int index);
    bool allAnswersUsed() const;

    const std::vector<Box>& boxes() const { return m_boxes; }
    void clearBoxes() { m_boxes.clear(); }
    const std::vector<std::vector<Gbk>>& menus() const { return m_menus; }
    const std::vector<QPoint>& menuPoints() const { return m_menuPoints; }
    const std::vector<QPointer<QWidget>>& focusMoves() const { return m_focus; }
    // Filters of the file dialogs shown, and titles of the multi-selection dialogs (the title
    // first, then the filter).
    const std::vector<Gbk>& dialogs() const { return m_dialogs; }
    // Input boxes shown: caption = the title, text = the prompt.
    const std::vector<Box>& inputBoxes() const { return m_inputBoxes; }

    void setPointer(QPoint at) { m_pointer = at; }
    void setSystemTray(bool present) { m_hasTray = present; }
    // The tray icon that is up now (the last created and not destroyed), nullptr when none.
    Tray* tray() const;
    const std::string& trayIconBytes() const { return m_trayIcon; }

    // Random numbers: queued values first (clamped to the range), then the seeded generator.
    void queueRandom(int value);
    void seedRandom(std::uint32_t seed) { m_engine.seed(seed); }

    // Called with the text of a box that had no queued answer, and of a fatal error.
    std::function<void(const Gbk& what)> onUnexpected;
    bool fatalShown() const { return m_fatal; }

    VirtualClock& virtualClock() { return m_clock; }
    RecordingSound& recordedSound() { return m_sound; }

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
    QPoint pointerPos() const override { return m_pointer; }
    bool hasSystemTray() const override { return m_hasTray; }
    std::unique_ptr<Tray> createTray(QWidget* owner, std::string_view iconBytes,
                                     std::function<void(int code)> onEvent) override;
    void focus(QWidget* control) override;
    // Records the error and throws FatalError (a test can expect it); never returns.
    [[noreturn]] void fatal(const Gbk& text) override;
    Sound& sound() override { return m_sound; }
    Clock& clock() override { return m_clock; }
    Random& random() override { return m_random; }

    struct FatalError {
        Gbk text;
    };

private:
    class ScriptRandom final : public Random {
    public:
        explicit ScriptRandom(ScriptedRuntime& rt) : m_rt(rt) {}
        int between(int lo, int hi) override;

    private:
        ScriptedRuntime& m_rt;
    };
    class ScriptTray;

    int nextAnswer(const Box& box);

    std::vector<Box> m_boxes;
    std::deque<Answerer> m_answers;
    std::deque<std::optional<Gbk>> m_inputs;
    std::deque<std::optional<std::filesystem::path>> m_files;
    std::deque<std::vector<std::filesystem::path>> m_multiFiles;
    std::deque<int> m_menuAnswers;
    std::vector<std::vector<Gbk>> m_menus;
    std::vector<QPoint> m_menuPoints;
    std::vector<QPointer<QWidget>> m_focus;
    std::vector<Gbk> m_dialogs;
    std::vector<Box> m_inputBoxes;
    QPoint m_pointer{100, 100};
    bool m_hasTray = true;
    ScriptTray* m_tray = nullptr;
    std::string m_trayIcon;
    std::deque<int> m_randomQueue;
    std::mt19937 m_engine{12345};
    bool m_fatal = false;
    VirtualClock m_clock;
    RecordingSound m_sound;
    ScriptRandom m_random{*this};
};

}  // namespace test
