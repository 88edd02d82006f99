#include "tray/balloon_kind.h"

BalloonOutcome OnBalloonEnd(int kind, BalloonEnd how)
{
    // Closing or letting the success balloon time out keeps it pending: a later click
    // on any balloon of the icon still opens the forecast.
    if (kind == UpdateDoneBalloon && how != BalloonEnd::Clicked)
        return {BalloonAction::None, kind};
    switch (kind) {
    case MissingPluginBalloon: return {BalloonAction::RestoreWidgetAndTip, NoBalloon};
    case UpdateDoneBalloon: return {BalloonAction::ShowForecast, NoBalloon};
    default: return {BalloonAction::None, kind};
    }
}
