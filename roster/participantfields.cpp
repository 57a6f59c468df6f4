/*
 * Builds the three field definitions, 姓名, 备注 and 照片 in that order, each kFieldWidth wide.
 */
#include "roster/participantfields.h"

namespace roster {

std::vector<platform::FieldDef> participantFields() {
    const int width = static_cast<int>(kFieldWidth);
    return {{platform::gbk("姓名"), width},
            {platform::gbk("备注"), width},
            {platform::gbk("照片"), width}};
}

}  // namespace roster
