// Names and picture names longer than a field are cut to whole characters, wherever they enter
// the roster: the stored text is valid GBK and each stored 照片 is the file's own name.
#include "rosterfixture.h"

namespace rostertest {
namespace {

// 21 bytes: a cut at 20 would keep the first byte of 钱.
const char* kLong = "A组张三李四王五赵六钱";
const char* kCut = "A组张三李四王五赵六";  // 19 bytes

class RosterCut : public RosterFixture {
protected:
    void SetUp() override {
        roster({{"张三", "经理", "张三.jpg"}});
        h.putPhoto("张三.jpg", test::makeJpeg(20, 20, 0x112233));
        openWindow();
    }
};

enum class Way { Add, RenameInPlace, PhotoEditInPlace, BatchImport };

struct CutCase {
    const char* label;
    Way way;
    std::vector<Rec> after;
    const char* photoFile;  // the picture's file in photos afterwards
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.label; }

class RosterCutCase : public RosterCut, public ::testing::WithParamInterface<CutCase> {};

TEST_P(RosterCutCase, EndsOnACharacterBoundary) {
    const CutCase& c = GetParam();
    switch (c.way) {
        case Way::Add:
            h.rt().answerFile(picture("a.jpg"));
            h.click(w, "按钮EX_上传照片");
            h.type(w, "编辑框EX_姓名", kLong);
            h.type(w, "编辑框EX_备注", "x备注备注备注备注备注");  // 21 bytes
            h.click(w, "按钮EX_确认添加");
            break;
        case Way::RenameInPlace:
            h.rt().answer(platform::answer::Ok);
            edit(1, 1, kLong);
            break;
        case Way::PhotoEditInPlace:
            h.rt().answer(platform::answer::Ok);
            edit(1, 3, "A组张三李四王五赵六钱.jpg");
            break;
        case Way::BatchImport:
            h.rt().answerFiles({picture("A组张三李四王五赵六钱.jpg")});
            h.click(w, "按钮EX_批量上传");
            break;
    }
    EXPECT_EQ(records(), c.after);
    EXPECT_TRUE(hasPhoto(c.photoFile)) << c.photoFile;
    // One picture per record: none under a name that the roster does not hold.
    int pictures = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(photos())) ++pictures;
    EXPECT_EQ(pictures, static_cast<int>(c.after.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RosterCutCase,
                         ::testing::Values(CutCase{"AddWithAPhoto",
                                                   Way::Add,
                                                   {{"张三", "经理", "张三.jpg"},
                                                    {kCut, "x备注备注备注备注备", kCut}},
                                                   kCut},
                                           CutCase{"RenameInPlace",
                                                   Way::RenameInPlace,
                                                   {{kCut, "经理", "A组张三李四王五赵六."}},
                                                   "A组张三李四王五赵六."},
                                           CutCase{"PhotoEditInPlace",
                                                   Way::PhotoEditInPlace,
                                                   {{"A组张三李四王五", "经理", kCut}},
                                                   kCut},
                                           CutCase{"BatchImport",
                                                   Way::BatchImport,
                                                   {{"张三", "经理", "张三.jpg"}, {kCut, "", kCut}},
                                                   kCut}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RosterCut, TwoLongFileNamesThatDifferAfterTheCutImportOnePicture) {
    const fs::path qian = picture("A组张三李四王五赵六钱.jpg", 0x101010);
    const fs::path sun = picture("A组张三李四王五赵六孙.jpg", 0xf0f0f0);
    h.rt().answerFiles({qian, sun});
    h.click(w, "按钮EX_批量上传");
    EXPECT_EQ(records(), (std::vector<Rec>{{"张三", "经理", "张三.jpg"}, {kCut, "", kCut}}));
    EXPECT_EQ(photoBytes(kCut), platform::files::readAll(qian));
    // The second file's 照片 is the first one's: present already, so no copy to wait for.
    ASSERT_EQ(h.rt().boxes().size(), 1u) << "a progress box: the wait ran";
    EXPECT_EQ(lastBox(), "1张照片已上传完毕！有1张照片已存在，不需重复上传。");
}

}  // namespace
}  // namespace rostertest
