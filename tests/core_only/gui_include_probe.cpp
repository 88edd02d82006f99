// A core source that reaches for a window-system type. It must not compile: the
// build of core_only_probe is expected to stop at the include below.
#include <QtCore/QString>
#include <QtGui/QColor>

QString ProbeColourName()
{
    return QColor(Qt::red).name();
}
