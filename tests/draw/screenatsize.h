#pragma once
// The draw screen opened and resized to the test's parameter: the projector sizes its look and
// its winners panel are checked at.
#include <gtest/gtest.h>

#include <QSize>

#include "draw/drawscreen.h"
#include "tests/support/harness.h"

class DrawScreenAtSize : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        screen = h.open<draw::DrawScreen>("DrawScreen");
        ASSERT_NE(screen, nullptr);
        screen->resize(GetParam());
        test::Harness::pump();
    }
    test::Harness h;
    draw::DrawScreen* screen = nullptr;
};
