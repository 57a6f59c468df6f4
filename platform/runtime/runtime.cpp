/*
 * The caption-less message forwards to each implementation's messageBox with the default caption.
 */
#include "platform/runtime/runtime.h"

namespace platform {

int Runtime::message(QWidget* owner, const Gbk& text, Icon icon, Buttons buttons) {
    return messageBox(owner, text, icon, buttons, gbk("信息："));
}

}  // namespace platform
