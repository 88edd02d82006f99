#pragma once
// Which balloon is up on the main tray icon, and what its end means. A balloon that
// reports a missing plug-in holds back the widget's city caption and the weather tip
// until it goes away, however it goes; the one that reports a successful update
// opens the three-day forecast when it is clicked, and only then.
enum BalloonKindValue : int {
    NoBalloon = -1,
    MissingPluginBalloon = 0,
    UpdateDoneBalloon = 1,
};

enum class BalloonEnd { Clicked, Closed, TimedOut };

enum class BalloonAction {
    None,
    RestoreWidgetAndTip,   // compose with the day's caption, put the weather tip back
    ShowForecast,          // the three-day balloon
};

struct BalloonOutcome {
    BalloonAction action;
    int nextKind;
};

BalloonOutcome OnBalloonEnd(int balloonKind, BalloonEnd how);
