// Hostile files met by the draw screen: a 200 MB winners file (the board opens showing the file's
// end, and the end of a run rewrites it whole with the new winner after every old byte),
// photos that are no pictures, are empty or claim 50 megapixels (the photo box clears or decodes
// at its own size), and photo names that lead out of the photos folder (never read or deleted).
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/kit/exmultiedit.h"
#include "platform/kit/qtext.h"
#include "tests/draw/engine_fixture.h"

namespace {

using namespace enginetest;
namespace fs = std::filesystem;

std::string png(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

std::string bigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A small PNG whose header claims width x height (its checksum mended, so only the size lies).
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes = png(QImage(8, 8, QImage::Format_RGB32));
    const std::size_t ihdr = bytes.find("IHDR");
    bytes.replace(ihdr + 4, 8, bigEndian32(width) + bigEndian32(height));
    bytes.replace(ihdr + 17, 4, bigEndian32(crc32(std::string_view(bytes).substr(ihdr, 17))));
    return bytes;
}

// A small JPEG whose frame header claims width x height: the data runs out long before.
std::string jpegClaiming(std::uint16_t width, std::uint16_t height) {
    std::string bytes = test::makeJpeg(16, 16);
    const std::size_t sof = bytes.find("\xFF\xC0");
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width);
    return bytes;
}

using test::namesIn;

class BadPhoto : public DrawEngineTest {
protected:
    void SetUp() override {
        Options o;
        o.form = "2";  // by photo
        settings({{"一等奖", "3", "1", {}}}, o);
        roster(2);
        h.putPhoto("人1.jpg", test::makeJpeg(120, 160));
        open();
        choose(1);
        start();
        box = h.control<ExPicture>(s, "图片框EX_照片");
        ASSERT_NE(box, nullptr);
    }
    // One rolling tick showing participant n.
    void roll(int n) {
        h.rt().queueRandom(n);
        h.advance(100);
    }
    ExPicture* box = nullptr;
};

TEST_F(BadPhoto, TheBoxClearsOrDecodesAtItsOwnSize) {
    QImage huge(8660, 5774, QImage::Format_RGB32);  // 50 megapixels of one colour
    huge.fill(QColor(0x33, 0x66, 0xcc));
    const std::string hugePng = png(huge);
    const std::string hugeJpeg = test::makeJpeg(8660, 5774);
    huge = QImage();
    const std::string photo = test::makeJpeg(640, 480);

    enum Expect { Cleared, Decoded, Either };
    const struct Case {
        const char* what;
        std::string bytes;
        Expect expect;
    } cases[] = {
        {"0 bytes", "", Cleared},
        {"text", g("这不是照片\r\n").bytes(), Cleared},
        {"random bytes after a JPEG start", "\xFF\xD8\xFF\xE0" + std::string(5000, '\x5A'),
         Cleared},
        {"a JPEG cut after its first 600 bytes", photo.substr(0, 600), Either},
        {"a 50-megapixel PNG", hugePng, Decoded},
        {"a 50-megapixel JPEG", hugeJpeg, Decoded},
        {"a JPEG header claiming 50 megapixels", jpegClaiming(8660, 5774), Either},
        {"a PNG header claiming 1.6 gigapixels", pngClaiming(40000, 40000), Cleared},
        {"a PNG header claiming 1 x 100,000,000", pngClaiming(1, 100000000), Cleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.putPhoto("人2.jpg", c.bytes);
        roll(1);
        ASSERT_TRUE(box->hasPicture());
        roll(2);
        if (c.expect != Decoded) {
            EXPECT_TRUE(c.expect == Either || !box->hasPicture());
        } else {
            EXPECT_TRUE(box->hasPicture());
        }
        if (box->hasPicture()) {
            EXPECT_LE(box->image().width(), box->width());
            EXPECT_LE(box->image().height(), box->height());
        }
        EXPECT_EQ(text("标签EX_幸运星"), "人2");  // the rolling goes on
    }
}

class BadPhotoName : public DrawEngineTest {};

TEST_F(BadPhotoName, PhotoNamesLeadingOutOfThePhotosFolderAreNeverReadOrDeleted) {
    const std::string picture = test::makeJpeg(40, 40);
    h.write("outside.jpg", picture);
    const fs::path outside = h.path("outside.jpg");
    const std::string names[] = {"../outside.jpg", outside.string(), "..\\outside.jpg",
                                 "photos/../../outside.jpg", ".."};
    h.putPhoto("人.jpg", picture);
    std::vector<std::vector<platform::Gbk>> records;
    for (std::size_t n = 0; n < std::size(names); ++n)
        records.push_back({g(("坏" + std::to_string(n)).c_str()), "", g(names[n].c_str())});
    h.makeRoster(records);
    Options o;
    o.form = "2";
    settings({{"一等奖", "3", "1", {}}}, o);
    open();
    choose(1);
    start();
    auto* box = h.control<ExPicture>(s, "图片框EX_照片");
    for (std::size_t n = 1; n <= std::size(names); ++n) {
        SCOPED_TRACE(names[n - 1]);
        h.rt().queueRandom(static_cast<int>(n));
        h.advance(100);
        EXPECT_FALSE(box->hasPicture());
    }

    // The roster shows no preview for them and deleting them deletes no file.
    ExWindow* roster = h.open("RosterWindow");
    ASSERT_NE(roster, nullptr);
    for (std::size_t n = 0; n < std::size(names); ++n) {
        SCOPED_TRACE(names[n]);
        h.type(roster, "编辑框EX_姓名", "坏" + std::to_string(n));
        h.rt().answer(platform::answer::Yes);
        h.click(roster, "按钮EX_删除");
        EXPECT_TRUE(h.rt().allAnswersUsed());
    }
    EXPECT_EQ(h.read("outside.jpg"), picture);
    EXPECT_EQ(h.read("photos/人.jpg"), picture);
    EXPECT_TRUE(fs::exists(h.path("photos")));
    auto store = h.ctx().recordFiles.acquire(h.path("database.edb")).valueOr(nullptr);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->count(), 0);
}

class BadWinnersFile : public DrawEngineTest {};

TEST_F(BadWinnersFile, A200MbBoardOpensShowingItsEndAndTheRunKeepsEveryByte) {
    // 200 MB of winner lines: one 1 MB piece written 200 times, plainly (no sync), to be quick.
    std::string chunk;
    for (int n = 0; chunk.size() < (1 << 20); ++n)
        chunk += g(("\r\n\r\n" + std::to_string(n) + "、张三丰").c_str()).bytes();
    const std::string head = g(" 幸运星榜单").bytes();
    const int pieces = 200;
    {
        std::ofstream out(h.path("中奖名单.txt"), std::ios::binary);
        out << head;
        for (int i = 0; i < pieces; ++i)
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    const std::size_t oldSize = head.size() + pieces * chunk.size();
    // The old file's bytes, all of them and in order, at the start of `bytes`.
    const auto startsWithTheOldFile = [&](const std::string& bytes) {
        if (bytes.size() < oldSize || bytes.compare(0, head.size(), head) != 0) return false;
        for (int i = 0; i < pieces; ++i)
            if (bytes.compare(head.size() + i * chunk.size(), chunk.size(), chunk) != 0)
                return false;
        return true;
    };
    settings({{"一等奖", "3", "1", {}}});
    roster(3);

    // Showing all of it would take minutes and gigabytes; the box shows the end of it.
    open();
    auto* board = h.control<ExMultiEdit>(s, "编辑框EX_榜单");
    const QString shown = board->toPlainText();
    EXPECT_LE(static_cast<std::size_t>(shown.size()), ExMultiEdit::kMaxShownBytes);
    EXPECT_TRUE(shown.endsWith(platform::qstrLines(test::raw(chunk.substr(chunk.size() - 200)))));
    const std::string whole = board->gbkText().bytes();
    EXPECT_EQ(whole.size(), oldSize);
    EXPECT_TRUE(startsWithTheOldFile(whole)) << "the board lost bytes of the file";

    drawRun(1, {2});
    EXPECT_TRUE(board->toPlainText().endsWith(QString::fromUtf8("一等奖\n\n1、人2")));
    const std::string now = h.read("中奖名单.txt");
    const std::string added = g("\r\n\r\n一等奖\r\n\r\n1、人2").bytes();
    ASSERT_EQ(now.size(), oldSize + added.size());
    EXPECT_TRUE(startsWithTheOldFile(now)) << "old winners changed";
    EXPECT_EQ(now.substr(oldSize), added);
}

TEST_F(BadWinnersFile, AFolderInItsPlaceIsAnEmptyBoardAndIsNeverReplaced) {
    fs::create_directories(h.path("中奖名单.txt") / "inside");
    settings({{"一等奖", "3", "1", {}}});
    roster(3);
    open();
    EXPECT_EQ(board(), "");
    const auto files = namesIn(h.runFolder());
    h.rt().answer(platform::answer::Ok);
    drawRun(1, {2});
    EXPECT_TRUE(shown("按钮EX_开始"));
    EXPECT_EQ(board(), "");  // the winner could not be recorded, so is not listed
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find(h.path("中奖名单.txt").string()), std::string::npos);
    EXPECT_TRUE(fs::is_directory(h.path("中奖名单.txt") / "inside"));
    EXPECT_EQ(namesIn(h.runFolder()), files);  // no temporary file left
}

}  // namespace
