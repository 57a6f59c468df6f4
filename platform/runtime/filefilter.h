#pragma once
// The filter text of the file dialogs as Qt name filters. "description|pattern|..." pairs keep
// their patterns; a description without a pattern of its own (such as "图片文件(*.*)") is one
// entry under which every file can be chosen. The dialog shows the descriptions as given.
#include <QStringList>

#include "platform/text.h"

namespace platform {

QStringList nameFilters(const Gbk& filter);

}  // namespace platform
