#pragma once
// The opacity fade that opens and closes the widget: ten steps of 25 each way.
// Fade-in ticks every 50 ms (half a second), fade-out every 20 ms.

struct FadeTick {
    int opacity;     // what to present now
    bool finished;   // stop the timer after presenting
};

struct FadeState {
    int FadeStep = 1;
    bool RefreshAfterFadeIn = false;
    bool ExitAfterFadeOut = false;

    // Fade-in: step 2..10 present 50..250; step 11 presents 255 and ends.
    FadeTick tickIn()
    {
        ++FadeStep;
        if (FadeStep < 11)
            return {FadeStep * 25, false};
        return {255, true};
    }

    // Fade-out from 11: steps 10..1 present 250..25; step 0 presents 10 and ends.
    FadeTick tickOut()
    {
        --FadeStep;
        if (FadeStep > 0)
            return {FadeStep * 25, false};
        return {10, true};
    }
};
