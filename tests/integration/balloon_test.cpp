// The tray balloon: its texts, and the three ways it goes away, which the tray tells
// apart (a click opens the forecast, closing or timing out does not).
#include "tray/balloon.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test owns its application, so Qt's input devices go before the platform does.
struct App {
    int argc = 1;
    char arg0[13] = "balloon_test";
    char *argv[2] = {arg0, nullptr};
    QApplication app{argc, argv};
};

TEST(Balloon, ShowsTitleAndCrSeparatedLines)
{
    App app;
    Balloon b;
    b.ShowBalloon(QStringLiteral("桌面Nubelo"), QStringLiteral("天气数据更新成功\r单击此处图标显示详细天气预报"), nullptr);
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(b.title(), QStringLiteral("桌面Nubelo"));
    bool shownAsLines = false;
    for (const QLabel *l : b.findChildren<QLabel *>())
        shownAsLines |= l->text() == QStringLiteral("天气数据更新成功\n单击此处图标显示详细天气预报");
    EXPECT_TRUE(shownAsLines);
}

TEST(Balloon, ClickCloseAndTimeOutAreDistinctEvents)
{
    App app;
    struct { const char *how; int clicked, closed, timedOut; } cases[] = {
        {"click", 1, 0, 0}, {"close", 0, 1, 0}, {"wait", 0, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        Balloon b(nullptr, 100);
        QSignalSpy clicked(&b, &Balloon::clicked), closed(&b, &Balloon::closed), timedOut(&b, &Balloon::timedOut);
        b.ShowBalloon(QStringLiteral("t"), QStringLiteral("x"), nullptr);
        const std::string how = c.how;
        if (how == "click") {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), b.mapToGlobal(QPointF(5, 5)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&b, &press);
        }
        else if (how == "close")
            b.findChild<QToolButton *>(QStringLiteral("close"))->click();
        QTest::qWait(250);
        EXPECT_EQ(clicked.count(), c.clicked);
        EXPECT_EQ(closed.count(), c.closed);
        EXPECT_EQ(timedOut.count(), c.timedOut);
        EXPECT_FALSE(b.isVisible());
    }
}

}
