#include "app/hint_pause.h"

#include <QApplication>
#include <QProxyStyle>

namespace {

// Qt takes the delay from the style; this one keeps everything of the style in use
// but the delay.
class HintPauseStyle : public QProxyStyle {
public:
    explicit HintPauseStyle(int ms)
        : ms_(ms)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return ms_;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int ms_;
};

}

void SetApplicationHintPause(int ms)
{
    // The application owns the style it is given and deletes the one it replaces.
    QApplication::setStyle(new HintPauseStyle(ms));
}

int ApplicationHintPause()
{
    return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}
