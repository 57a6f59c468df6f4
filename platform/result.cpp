// The message-box texts of a failure, composed as every box of the program composes them.
#include "platform/result.h"

#include "platform/files.h"

namespace platform {

Gbk Failure::text() const {
    Gbk out = what + files::gbkName(file);
    if (!why.empty()) out += gbk("（") + why + gbk("）");
    return out;
}

Gbk Failure::untouchedText() const { return files::untouchedText(text()); }

}  // namespace platform
