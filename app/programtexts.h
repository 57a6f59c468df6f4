#pragma once
// The program's name and the texts more than one subsystem shows, written once. The platform is
// given the name by the entry point and names no product itself.

namespace app {

// The title of the last-resort box of the runtime.
inline constexpr const char* kProgramTitle = "Vexlo抽奖器";
// The folder of the sign-in settings under the user's configuration folder.
inline constexpr const char* kSettingsFolderName = "VexloApp";

// What 检查更新 shows, from the draw screen's menu and the sign-in window's alike. The program uses
// no network: the address and the phone number are made up.
inline constexpr const char* kUpdateNotice =
    "欢迎使用Vexlo抽奖软件！最新版本请到官方网站 www.vexlo.example 查询和下载，"
    "或咨询Vexlo在线客服（电话：000-0000-0000）。\r\n感谢您对本软件的支持与关注！";

}  // namespace app
