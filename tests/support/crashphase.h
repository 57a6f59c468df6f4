#pragma once
// What the crash driver (tools/crashdriver.cpp) and the crash test (tests/app/crash_test.cpp)
// share: the note the driver keeps of what it is doing, in a file mapped by both, and the two
// versions of the draw settings it saves in turn, so the test can tell a whole setting.ini from a
// mix of two saves.
#include <array>
#include <cstdint>

namespace test {

enum class CrashPhase : std::uint32_t {
    Setup,
    SignIn,
    Rolling,
    Reveal,
    EndOfRun,
    Restart,
    SettingsSave,
    BatchImport,
    AddAccount,
    ResetDefaults,
    Start,
    Count
};

inline const char* phaseName(std::uint32_t phase) {
    static const char* const names[] = {
        "setup",       "sign-in",           "rolling",       "reveal",
        "end of run",  "restart",           "settings save", "batch import",
        "new account", "reset to defaults", "start"};
    return phase < static_cast<std::uint32_t>(CrashPhase::Count) ? names[phase] : "?";
}

struct CrashNote {
    std::uint32_t phase = 0;
    std::uint32_t countsReset = 0;  // a reset of the settings to their defaults awaits a restart
    std::uint64_t rounds = 0;
};

// One prize item as typed into the settings window (UTF-8).
struct SettingsItem {
    const char* name;
    const char* quota;
    const char* perRun;
    const char* prize;
};

struct SettingsVersion {
    std::array<SettingsItem, 5> items;
    const char* modeRadio;
    const char* formRadio;
    const char* speedRadio;
    // The values those radios stand for in setting.ini.
    const char* mode;
    const char* form;
    const char* speed;
    const char* slogan;
};

// The names and quotas are the same in both versions, so a count drawn under one stays valid
// under the other; 11 winners in all stay below four fifths of the 15 demo participants. Version A
// draws in mode 2, version B in mode 1.
inline const SettingsVersion& settingsVersion(bool b) {
    static const SettingsVersion a{{{{"特等奖", "1", "1", "奖品甲一"},
                                     {"一等奖", "2", "2", "奖品甲二"},
                                     {"二等奖", "2", "1", "奖品甲三"},
                                     {"三等奖", "3", "2", "奖品甲四"},
                                     {"鼓励奖", "3", "3", "奖品甲五"}}},
                                   "单选框EX_全部奖项",
                                   "单选框EX_姓名",
                                   "单选框EX_较快",
                                   "2",
                                   "1",
                                   "50",
                                   "版本甲：欢迎光临"};
    static const SettingsVersion bv{{{{"特等奖", "1", "1", "奖品乙一"},
                                      {"一等奖", "2", "1", "奖品乙二"},
                                      {"二等奖", "2", "2", "奖品乙三"},
                                      {"三等奖", "3", "3", "奖品乙四"},
                                      {"鼓励奖", "3", "2", "奖品乙五"}}},
                                    "单选框EX_单项奖",
                                    "单选框EX_备注",
                                    "单选框EX_一般",
                                    "1",
                                    "3",
                                    "100",
                                    "版本乙：祝你好运"};
    return b ? bv : a;
}

}  // namespace test
