/*
 * Holds the built-in demo roster as one function-local static table of fifteen entries, each
 * giving 姓名, 备注 and 照片 as UTF-8 literals.
 */
#include "roster/demoroster.h"

namespace roster {

const std::array<DemoParticipant, 15>& DemoRoster() {
    // Built on the first call only, so every caller gets a reference to the same array.
    static const std::array<DemoParticipant, 15> roster{{
        {"麦芽熊", "面包师", "麦芽熊.jpg"},
        {"邮邮兔", "邮递员", "邮邮兔.jpg"},
        {"橘灯猫", "消防员", "橘灯猫.jpg"},
        {"汤圆狗", "厨师", "汤圆狗.jpg"},
        {"墨点鼠", "画家", "墨点鼠.jpg"},
        {"萝卜猪", "园丁", "萝卜猪.jpg"},
        {"琴叶蛙", "歌手", "琴叶蛙.jpg"},
        {"云朵鸭", "飞行员", "云朵鸭.jpg"},
        {"纽扣猴", "魔术师", "纽扣猴.jpg"},
        {"踮脚鹿", "舞蹈家", "踮脚鹿.jpg"},
        {"齿轮鸡", "钟表匠", "齿轮鸡.jpg"},
        {"线团羊", "裁缝", "线团羊.jpg"},
        {"栗壳狐", "侦探", "栗壳狐.jpg"},
        {"气泡鱼", "潜水员", "气泡鱼.jpg"},
        {"Unknow", "Unknow", "Unknow.jpg"},
    }};
    return roster;
}

}  // namespace roster
