// The one seam of the modal dialogs: an answer given in advance is taken by the next
// dialog of its kind (and by no other), the dialog is not shown, and what it would
// have asked is kept; without an answer nobody is asked under a headless platform.
#include "app/modal_dialogs.h"
#include "app/pub_var.h"
#include "app/show_msg.h"
#include "support/test_app.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

ModalAnswer fileAnswer(ModalKind kind, const char *name, bool accepted = true)
{
    ModalAnswer a;
    a.kind = kind;
    a.fileName = QString::fromLatin1(name);
    a.accepted = accepted;
    return a;
}

TEST(ModalDialogs, EachDialogTakesTheFirstAnswerOfItsKind)
{
    test_app::EnsureApplication();
    pub_var::ResetAll();
    ModalAnswer font;
    font.kind = ModalKind::Font;
    font.font.family = QStringLiteral("DejaVu Serif");
    font.font.bold = true;
    pub_var::ModalAnswers = {fileAnswer(ModalKind::SaveFile, "/tmp/a.txt"), fileAnswer(ModalKind::OpenFile, "/tmp/b.ico"),
                             font, fileAnswer(ModalKind::OpenFile, "/tmp/c.ico", false),
                             fileAnswer(ModalKind::MessageBox, "")};

    EXPECT_EQ(AskOpenFileName(nullptr, QStringLiteral("打开"), QStringLiteral("Icons (*.ico)")), QStringLiteral("/tmp/b.ico"));
    const auto chosen = AskFont(nullptr, QString(), ModalFont{});
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->family, QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(chosen->bold);
    EXPECT_EQ(AskOpenFileName(nullptr, QString(), QString()), QString()) << "that answer was a cancel";
    ShowMessageBox(QStringLiteral("桌面Nubelo"), QStringLiteral("出错"));
    EXPECT_EQ(AskSaveFileName(nullptr, QStringLiteral("保存"), QStringLiteral("x.txt"), QStringLiteral("Text (*.txt)")),
              QStringLiteral("/tmp/a.txt"));
    EXPECT_TRUE(pub_var::ModalAnswers.isEmpty());

    struct { ModalKind kind; const char16_t *caption; const char16_t *text; } asked[] = {
        {ModalKind::OpenFile, u"打开", u"Icons (*.ico)"},
        {ModalKind::Font, u"", u""},
        {ModalKind::OpenFile, u"", u""},
        {ModalKind::MessageBox, u"桌面Nubelo", u"出错"},
        {ModalKind::SaveFile, u"保存", u"Text (*.txt)"},
    };
    ASSERT_EQ(pub_var::ModalAnswered.size(), std::size(asked));
    for (size_t i = 0; i < std::size(asked); ++i) {
        EXPECT_EQ(pub_var::ModalAnswered[i].kind, asked[i].kind) << i;
        EXPECT_EQ(pub_var::ModalAnswered[i].caption, QString::fromUtf16(asked[i].caption)) << i;
        EXPECT_EQ(pub_var::ModalAnswered[i].text, QString::fromUtf16(asked[i].text)) << i;
    }
}

TEST(ModalDialogs, WithoutAnAnswerAHeadlessDialogIsCancelled)
{
    test_app::EnsureApplication();
    pub_var::ResetAll();
    // An answer of another kind is left for its own dialog.
    pub_var::ModalAnswers = {fileAnswer(ModalKind::SaveFile, "/tmp/a.txt")};
    EXPECT_EQ(AskOpenFileName(nullptr, QString(), QString()), QString());
    EXPECT_FALSE(AskFont(nullptr, QString(), ModalFont{}));
    EXPECT_EQ(pub_var::ModalAnswers.size(), 1);
    EXPECT_TRUE(pub_var::ModalAnswered.isEmpty());
    pub_var::ResetAll();
    EXPECT_TRUE(pub_var::ModalAnswers.isEmpty()) << "tests start from no answers";
}

}
