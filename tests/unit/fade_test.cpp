// The widget fades in over ten 50 ms ticks and out over ten 20 ms ticks.
#include "widget/fade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> run(FadeState &f, FadeTick (FadeState::*tick)())
{
    std::vector<int> seen;
    for (int i = 0; i < 30; ++i) {
        const FadeTick t = (f.*tick)();
        seen.push_back(t.opacity);
        if (t.finished)
            break;
    }
    return seen;
}

TEST(Fade, InPresentsFiftyToTwoFiftyThenFull)
{
    FadeState f;
    f.FadeStep = 1;
    EXPECT_EQ(run(f, &FadeState::tickIn), (std::vector<int>{50, 75, 100, 125, 150, 175, 200, 225, 250, 255}));
}

TEST(Fade, OutPresentsTwoFiftyDownToTwentyFiveThenTen)
{
    FadeState f;
    f.FadeStep = 11;
    EXPECT_EQ(run(f, &FadeState::tickOut), (std::vector<int>{250, 225, 200, 175, 150, 125, 100, 75, 50, 25, 10}));
}

TEST(Fade, OutInterruptingAFadeInStartsFromTheTop)
{
    FadeState f;
    f.FadeStep = 1;
    f.tickIn();
    f.tickIn();
    f.FadeStep = 11;   // what the exit sequence does
    EXPECT_EQ(run(f, &FadeState::tickOut).front(), 250);
}

}
