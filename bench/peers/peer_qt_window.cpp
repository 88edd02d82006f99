// The smallest Qt 6 program that shows what the widget shows: a frameless translucent
// tool window with one 64 x 64 picture and six lines of Chinese text, painted once and
// then left alone. make bench-peers measures it next to Nubelo and conky, so it is the
// floor a Qt widget of this kind starts from. With --timer-50ms an empty 50 ms timer
// runs as well, the floor for a widget that keeps such a timer.
//   usage: peer_qt_window [--timer-50ms] PICTURE
#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class PeerWindow : public QWidget
{
public:
    explicit PeerWindow(const QImage &picture)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::NoDropShadowWindowHint),
          picture_(picture)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle(QStringLiteral("peer_qt_window"));
        font_.setFamily(QStringLiteral("WenQuanYi Zen Hei"));
        font_.setPixelSize(16);
        lines_ = {QStringLiteral("北京  多云转晴"),
                  QStringLiteral("今天 3月14日 星期五"),
                  QStringLiteral("气温 5℃ ~ 16℃"),
                  QStringLiteral("北风 3-4级"),
                  QStringLiteral("湿度 35%  空气质量 良"),
                  QStringLiteral("更新时间 ") + QDateTime::currentDateTime().toString(QStringLiteral("HH:mm"))};
        setFixedSize(240, 70 + LineHeight * lines_.size());
        move(500, 500);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(0, 0, picture_);
        p.setFont(font_);
        p.setPen(Qt::white);
        int y = 70;
        for (const QString &line : lines_) {
            p.drawText(QRect(0, y, width(), LineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += LineHeight;
        }
    }

private:
    static constexpr int LineHeight = 22;
    QImage picture_;
    QFont font_;
    QStringList lines_;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool timer = args.removeAll(QStringLiteral("--timer-50ms")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: peer_qt_window [--timer-50ms] PICTURE\n");
        return 2;
    }
    const QImage picture(args.first());
    if (picture.isNull()) {
        std::fprintf(stderr, "peer_qt_window: cannot read %s\n", qPrintable(args.first()));
        return 2;
    }
    PeerWindow window(picture.scaled(64, 64));
    QTimer idle;
    if (timer) {
        idle.setInterval(50);
        QObject::connect(&idle, &QTimer::timeout, &idle, [] {});
        idle.start();
    }
    window.show();
    return QApplication::exec();
}
