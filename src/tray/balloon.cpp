/*
 * A frameless, always-on-top tooltip window draws a rounded panel with an information icon, a bold
 * title, plain body text and a close button. ShowBalloon cuts and fills the texts, places the
 * window by the tray icon and starts a single-shot timer. The close button, a left click and the
 * timer each hide the window and emit closed, clicked or timedOut.
 */
#include "tray/balloon.h"

#include "tray/tray_texts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>

Balloon::Balloon(QWidget *parent, int timeoutMs)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(new QLabel(this)), body_(new QLabel(this))
{
    // Translucent so the corners outside the rounded path painted in paintEvent stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = palette();
    // The labels draw with WindowText, so taking the tooltip text colour keeps them readable on
    // the ToolTipBase fill.
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    icon->setAlignment(Qt::AlignTop);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    body_->setTextFormat(Qt::PlainText);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] {
        // Stopping the timer first keeps a later timedOut from following closed.
        timeout_.stop();
        hide();
        emit closed();
    });
    auto *head = new QHBoxLayout;
    head->addWidget(title_, 1);
    head->addWidget(close, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addLayout(head);
    texts->addWidget(body_);
    auto *all = new QHBoxLayout(this);
    all->setContentsMargins(12, 10, 8, 12);
    all->addWidget(icon, 0, Qt::AlignTop);
    all->addLayout(texts, 1);

    timeout_.setSingleShot(true);
    timeout_.setInterval(timeoutMs);
    connect(&timeout_, &QTimer::timeout, this, [this] {
        hide();
        emit timedOut();
    });
}

void Balloon::ShowBalloon(const QString &title, const QString &text, const QSystemTrayIcon *near)
{
    // The shell keeps only the start of an over-long title or text.
    text_ = CutTrayText(text, BalloonTextMaxChars);
    const QString shownTitle = CutTrayText(title, BalloonTitleMaxChars);
    title_->setText(shownTitle);
    QString shown = text_;
    // Only the label sees newlines; text_ keeps the CRs the caller passed.
    shown.replace(u'\r', u'\n');
    body_->setText(shown.trimmed());
    // The window's name carries what it shows, for screen readers and window tools.
    setWindowTitle(shownTitle + u'\n' + shown);
    adjustSize();
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect icon = near ? near->geometry() : QRect();
    // The right edge sits 24 px past the icon's centre and the bottom 4 px above it: an icon
    // centred at x 1000 with top 1050 and a 300x80 balloon gives (724, 966).
    QPoint at = icon.isValid() ? QPoint(icon.center().x() - width() + 24, icon.top() - height() - 4)
                               : avail.bottomRight() - QPoint(width() + 8, height() + 8);
    if (icon.isValid() && at.y() < avail.top())
        at.setY(icon.bottom() + 4);   // tray at the top of the screen
    // The max keeps clamp's bounds in order when the balloon is wider or taller than the screen,
    // so its left or top edge then wins.
    at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
    at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() - height())));
    move(at);
    show();
    // A running timer restarts, so a replacing balloon gets its full time again.
    timeout_.start();
}

QString Balloon::title() const
{
    return title_->text();
}

void Balloon::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    timeout_.stop();
    hide();
    emit clicked();
}

void Balloon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the 1-px outline on pixel centres, so it is not cut off at the
    // window edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(path, palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::Mid));
    p.drawPath(path);
}
