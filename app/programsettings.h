#pragma once
// Settings of the program that are not the operator's: kept in one place so that a site can change
// them (see README) without touching the handlers.
#include <filesystem>
#include <string>

#include "platform/text.h"

namespace app {

struct ProgramSettings {
    // The password that protects userinfo.edb.
    platform::Gbk UserDatabasePassword = "413072";
    // The user name of the super administrator (GBK).
    platform::Gbk SuperAdministratorName = platform::gbk("特权操作员");

    // The shipped values, overridden by the file vexlo.conf in the given folder when present.
    static ProgramSettings load(const std::filesystem::path& folder);
};

}  // namespace app
