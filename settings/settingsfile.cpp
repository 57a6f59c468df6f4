/*
 * Builds the setting.ini section names and, on each call, a new IniFile on setting.ini in the run
 * folder.
 */
#include "settings/settingsfile.h"

#include <string>

namespace settings {

platform::Gbk itemSection(int row) { return platform::gbk("项目") + platform::fromInt(row); }

platform::Gbk drawSection() { return platform::gbk("抽奖"); }

platform::IniFile settingFile(const app::Context& ctx) {
    return platform::IniFile(ctx.inRunFolder("setting.ini"));
}

}  // namespace settings
