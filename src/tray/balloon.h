#pragma once
// The tray balloon: a small popup beside the tray icon with the application title,
// the information icon and a text, gone after ten seconds. Clicking it, closing it
// and letting it time out are three different events (the tray reacts differently).
#include <QTimer>
#include <QWidget>

class QLabel;
class QSystemTrayIcon;

class Balloon : public QWidget {
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 10000;
    explicit Balloon(QWidget *parent = nullptr, int timeoutMs = TimeoutMs);

    // Shows text (lines separated by CR) near the tray icon, or near the bottom-right
    // corner of the screen when the icon's place is unknown; replaces a shown balloon.
    // Only the first 63 characters of the title and 255 of the text are shown.
    void ShowBalloon(const QString &title, const QString &text, const QSystemTrayIcon *near);
    // The text as shown (cut, lines still separated by CR).
    QString text() const { return text_; }
    QString title() const;

signals:
    void clicked();
    void closed();
    void timedOut();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QLabel *title_;
    QLabel *body_;
    QTimer timeout_;
    QString text_;
};
