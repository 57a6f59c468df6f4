// The winner pick: uniform over the records not yet drawn (a chi-square test that a fair generator
// passes and a biased one fails), never a marked record, and no endless wait when nobody is left.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "draw/winnerpick.h"
#include "platform/runtime/systemrandom.h"
#include "tests/support/harness.h"

namespace {

using test::g;

// Chi-square with 3 degrees of freedom: P(X > 30.7) = 1e-6, so a fair generator fails about once
// in a million runs, while a skew of a few per cent over 40,000 picks lands far above it.
constexpr double kBound = 30.7;
constexpr int kPicks = 40000;

// Ten records, 1, 3, 4, 6, 8 and 9 marked: 2, 5, 7 and 10 are left.
class WinnerPick : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::vector<platform::Gbk>> records;
        for (int n = 1; n <= 10; ++n) records.push_back({g("人") + platform::fromInt(n)});
        h.makeRoster(records);
        ASSERT_TRUE(db.open(h.path("database")));
        for (int n : {1, 3, 4, 6, 8, 9}) {
            db.go(n);
            ASSERT_TRUE(db.mark());
        }
    }

    // Chi-square of the picks' spread over the four unmarked records; fails on a marked pick.
    double chiSquare(platform::Random& random) {
        std::map<int, int> seen;
        for (int i = 0; i < kPicks; ++i) {
            const int n = draw::PickUnmarkedRecord(db, random);
            EXPECT_EQ(db.position(), n);
            if (n == 0 || db.isMarked()) {
                ADD_FAILURE() << "picked " << n;
                return 1e9;
            }
            ++seen[n];
        }
        EXPECT_EQ(seen.size(), 4u);
        const double expected = kPicks / 4.0;
        double chi = 0;
        for (int n : {2, 5, 7, 10}) chi += (seen[n] - expected) * (seen[n] - expected) / expected;
        return chi;
    }

    test::Harness h;
    platform::RecordDatabase db{h.recordFiles()};
};

// Favours low numbers a little: one draw in ten is the smaller of two fair draws.
class LowBiased final : public platform::Random {
public:
    int between(int lo, int hi) override {
        const int a = std::uniform_int_distribution<int>(lo, hi)(m_engine);
        const int b = std::uniform_int_distribution<int>(lo, hi)(m_engine);
        return std::uniform_int_distribution<int>(0, 9)(m_engine) ? a : std::min(a, b);
    }

private:
    std::mt19937 m_engine{7};
};

// Misses on purpose until the tries run out, then draws fairly: exercises the list fallback.
class StubbornRandom final : public platform::Random {
public:
    explicit StubbornRandom(int marked) : m_marked(marked) {}
    // Every try over the ten records hits the marked one; the draw from the list is fair.
    int between(int lo, int hi) override { return hi == 10 ? m_marked : m_fair.between(lo, hi); }

private:
    int m_marked;
    platform::SystemRandom m_fair;
};

TEST_F(WinnerPick, IsUniformOverTheUnmarkedRecordsWithTheProgramsGenerator) {
    platform::SystemRandom random;
    EXPECT_LT(chiSquare(random), kBound);
}

TEST_F(WinnerPick, IsUniformWithTheTestsSeededGenerator) {
    h.rt().seedRandom(20240601);
    EXPECT_LT(chiSquare(h.rt().random()), kBound);
}

TEST_F(WinnerPick, TheTestCatchesABiasedGenerator) {
    LowBiased biased;
    EXPECT_GT(chiSquare(biased), kBound);
}

TEST_F(WinnerPick, WhenTheTriesRunOutTheListIsJustAsUniform) {
    StubbornRandom random(1);
    EXPECT_LT(chiSquare(random), kBound);
}

TEST_F(WinnerPick, NobodyLeftOrNoDatabaseGivesZeroAtOnce) {
    for (int n : {2, 5, 7, 10}) {
        db.go(n);
        ASSERT_TRUE(db.mark());
    }
    platform::SystemRandom random;
    EXPECT_EQ(draw::PickUnmarkedRecord(db, random), 0);
    db.close();
    EXPECT_EQ(draw::PickUnmarkedRecord(db, random), 0);
}

}  // namespace
