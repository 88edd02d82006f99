// The temperature icon's dialog under the offscreen platform: its controls, what it
// shows on opening, what "保存" keeps and in which form, and that "取消" keeps
// nothing. File and font dialogs are answered in advance through the dialog seam.
#include "app/pub_var.h"
#include "support/test_app.h"
#include "support/test_files.h"
#include "tray/tem_icon_dialog.h"
#include "tray/text_icon.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using test_files::ReadBytes;
using test_files::WriteBytes;

// The icon from the source tree's data folder. It seeds res/ in each test and is the expected
// content whenever nothing new was picked.
QByteArray shippedIcon()
{
    return ReadBytes(QStringLiteral(NUBELO_SOURCE_DIR "/data/res/default_tem.ico"));
}

// A one-picture icon file of the given colour, made with Qt's own writer.
QByteArray plainIcon(QColor colour, int size = 16)
{
    // ARGB32 filled with one colour and written into memory through a QBuffer. The side length
    // lets a test check that the preview takes the picture's size.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "ICO");
    return bytes;
}

// Builds one prepared reply. Tests queue these in pub_var::ModalAnswers in the order the dialogs
// will open, and each one used is recorded in pub_var::ModalAnswered; accepted false stands for a
// dialog that was cancelled.
ModalAnswer answer(ModalKind kind, bool accepted = true)
{
    ModalAnswer a;
    a.kind = kind;
    a.accepted = accepted;
    return a;
}

class TemIconDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_app::EnsureApplication(); }
    // ResetAll and a fresh temporary folder as ExeDir give each test its own settings and its own
    // res/default_tem.ico, seeded with the shipped icon.
    void SetUp() override
    {
        pub_var::ResetAll();
        pub_var::ExeDir = dir.path() + '/';
        WriteBytes(icoPath(), shippedIcon());
    }
    QString icoPath() const { return dir.filePath("res/default_tem.ico"); }
    // The seven pub_var values the dialog reads on opening and writes on saving. The defaulted ==
    // compares them all at once, so one EXPECT_EQ catches any stray change.
    struct Settings {
        QString name, colour;
        int size, style, left, bottom;
        bool show;
        bool operator==(const Settings &) const = default;
    };
    static Settings settings()
    {
        using namespace pub_var;
        return {TemFontName, TemFontColor, TemFontSize, TemFontStyle, TemLeft, TemBottom, bShowTextTemIcon};
    }
    static void set(const Settings &s)
    {
        using namespace pub_var;
        TemFontName = s.name;
        TemFontColor = s.colour;
        TemFontSize = s.size;
        TemFontStyle = s.style;
        TemLeft = s.left;
        TemBottom = s.bottom;
        bShowTextTemIcon = s.show;
    }
    // Opens the dialog as the tray does (FormShow runs on showing).
    std::unique_ptr<TfrmTemIcon> open()
    {
        // Showing the dialog runs FormShow, which loads the settings and the icon file. Tests that
        // only construct it would see none of that.
        auto d = std::make_unique<TfrmTemIcon>();
        d->show();
        return d;
    }
    QTemporaryDir dir;
};

TEST_F(TemIconDialog, ControlsStandAtTheirPlacesWithTheirTexts)
{
    auto d = open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("温度图标属性"));
    EXPECT_EQ(d->size(), QSize(294, 212));
    EXPECT_EQ(d->font().pixelSize(), 12);
    // A null text marks a widget with no caption to check (the spin boxes); an empty hint means no
    // tooltip is expected.
    struct { QWidget *w; QWidget *parent; QRect bounds; const char16_t *text; const char16_t *hint; } controls[] = {
        {d->grp1, d.get(), {5, 3, 280, 163}, u"", u""},
        {d->btn1, d->grp1, {154, 15, 23, 22}, u"...", u"更换温度背景图标"},
        {d->btn_tempfont, d->grp1, {154, 41, 23, 22}, u"...", u"更换温度字体"},
        {d->se_left, d->grp1, {109, 72, 68, 21}, nullptr, u""},
        {d->se_bottom, d->grp1, {109, 101, 68, 21}, nullptr, u""},
        {d->chk1, d->grp1, {14, 133, 187, 17}, u"是否显示此温度图标", u""},
        {d->btn_ok, d.get(), {144, 178, 65, 27}, u"保存", u"保存设置"},
        {d->btn_cancel, d.get(), {216, 177, 68, 27}, u"取消", u"取消修改"},
    };
    for (const auto &c : controls) {
        SCOPED_TRACE(c.w->objectName().toStdString());
        EXPECT_EQ(c.w->parentWidget(), c.parent);
        EXPECT_EQ(c.w->geometry(), c.bounds);
        EXPECT_EQ(c.w->toolTip(), QString::fromUtf16(c.hint));
        if (!c.text)
            continue;
        QString text;
        // The caption comes from a button's text or a group box's title. Any other widget type
        // leaves it empty.
        if (auto *b = qobject_cast<QAbstractButton *>(c.w))
            text = b->text();
        if (auto *g = qobject_cast<QGroupBox *>(c.w))
            text = g->title();
        EXPECT_EQ(text, QString::fromUtf16(c.text));
    }
    struct { QLabel *l; QPoint at; const char16_t *text; } labels[] = {
        {d->lbl1, {11, 21}, u"温度背景图标:"}, {d->lbl2, {12, 49}, u"温度字体:"}, {d->lbl_tem, {107, 46}, u"26"},
        {d->lbl3, {13, 77}, u"向左偏移值:"}, {d->lbl4, {14, 106}, u"向下偏移值:"},
    };
    for (const auto &l : labels) {
        EXPECT_EQ(l.l->parentWidget(), d->grp1);
        EXPECT_EQ(l.l->pos(), l.at);
        EXPECT_EQ(l.l->text(), QString::fromUtf16(l.text));
    }
    EXPECT_EQ(d->img_bg->pos(), QPoint(109, 17));
    for (QSpinBox *s : {d->se_left, d->se_bottom}) {
        EXPECT_EQ(s->minimum(), -50);
        EXPECT_EQ(s->maximum(), 50);
        // The edit inside each spin box takes at most 4 characters; the range is -50 to 50.
        EXPECT_EQ(s->findChild<QLineEdit *>()->maxLength(), 4);
    }
}

TEST_F(TemIconDialog, OpensWithTheSettingsAndTheIconFile)
{
    set({QStringLiteral("宋体"), QStringLiteral("clRed"), 9, 1, 7, -4, false});
    auto d = open();
    EXPECT_EQ(d->lbl_tem->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(d->lbl_tem->font().pixelSize(), 12);
    EXPECT_TRUE(d->lbl_tem->font().bold());
    EXPECT_EQ(d->lbl_tem->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(d->se_left->value(), 7);
    EXPECT_EQ(d->se_bottom->value(), -4);
    EXPECT_FALSE(d->chk1->isChecked());
    // The dialog holds the icon file's bytes as read, not a re-encoded picture.
    EXPECT_EQ(d->BackgroundData(), shippedIcon());
    ASSERT_FALSE(d->img_bg->pixmap().isNull());
    // Sized to the file's first picture.
    EXPECT_EQ(d->img_bg->size(), QSize(16, 16));
    // A freshly opened dialog picks up the rewritten 32-pixel file and sizes the preview to match.
    WriteBytes(icoPath(), plainIcon(Qt::red, 32));
    EXPECT_EQ(open()->img_bg->size(), QSize(32, 32));
}

TEST_F(TemIconDialog, SavingUnchangedKeepsEverythingButAnOddStyle)
{
    // styleAfter shows style 1 is kept and every other style (0, 2, 5) is saved as 0. Colour
    // strings, including the "$00123456" form, and the offsets at the range edges 50 and -50 come
    // back unchanged.
    struct { Settings before; int styleAfter; } cases[] = {
        {{QStringLiteral("MS Sans Serif"), QStringLiteral("clBlack"), 8, 1, -1, 3, true}, 1},
        {{QStringLiteral("宋体"), QStringLiteral("clWindowText"), 12, 0, 50, -50, false}, 0},
        {{QStringLiteral("Verdana"), QStringLiteral("$00123456"), 10, 2, 0, 0, true}, 0},
        {{QStringLiteral("Verdana"), QStringLiteral("clNavy"), 7, 5, 1, 1, true}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.name.toStdString() + " " + c.before.colour.toStdString());
        set(c.before);
        // Comparing inodes before and after shows saving puts a new file in place rather than
        // writing into the old one, even though the bytes are the same.
        struct stat before {};
        ASSERT_EQ(stat(QFile::encodeName(icoPath()).constData(), &before), 0);
        auto d = open();
        d->btn_ok->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        Settings expected = c.before;
        expected.style = c.styleAfter;
        EXPECT_EQ(settings(), expected);
        // Rewritten (a new file put in place), with the same picture.
        struct stat after {};
        ASSERT_EQ(stat(QFile::encodeName(icoPath()).constData(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadBytes(icoPath()), shippedIcon());
    }
}

TEST_F(TemIconDialog, SavingKeepsThePickedPictureAndFont)
{
    const QString picked = dir.filePath("red.ico");
    WriteBytes(picked, plainIcon(Qt::red));
    // Only the first of the font's four flags decides the style: set in the first case it gives 1,
    // while the second case sets the other three and still gets 0. The colour is kept by name
    // where one exists (0x0000FF as "clRed", 0xFFFFFF as "clWhite") and as "$00BBGGRR" otherwise.
    struct { ModalFont font; const char *colour; int style; } cases[] = {
        {{QStringLiteral("DejaVu Serif"), 11, true, true, false, false, 0x0000FF}, "clRed", 1},
        {{QStringLiteral("DejaVu Sans"), 9, false, true, true, true, 0x123456}, "$00123456", 0},
        {{QStringLiteral("WenQuanYi Zen Hei"), 14, false, false, false, false, 0xFFFFFF}, "clWhite", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.colour);
        WriteBytes(icoPath(), shippedIcon());
        ModalAnswer file = answer(ModalKind::OpenFile);
        file.fileName = picked;
        ModalAnswer font = answer(ModalKind::Font);
        font.font = c.font;
        // Queued in click order: the picture button asks for a file first, then the font button
        // asks for a font.
        pub_var::ModalAnswers = {file, font};
        pub_var::ModalAnswered.clear();
        auto d = open();
        d->btn1->click();
        d->btn_tempfont->click();
        // Both answers were used, so each button opened exactly one dialog.
        ASSERT_TRUE(pub_var::ModalAnswers.isEmpty());
        // The file dialog was offered only .ico files.
        EXPECT_EQ(pub_var::ModalAnswered[0].text, QStringLiteral("Icons (*.ico)"));
        // The font dialog opens with its own font, not the current one.
        EXPECT_EQ(pub_var::ModalAnswered[1].text, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(ReadBytes(icoPath()), shippedIcon()) << "nothing is written before saving";
        d->se_left->setValue(-12);
        d->se_bottom->setValue(6);
        d->btn_ok->click();
        // The kept size is the picked font's point size, and the checkbox, untouched, stays
        // ticked.
        EXPECT_EQ(settings(), (Settings{c.font.family, QString::fromLatin1(c.colour), c.font.pointSize, c.style, -12, 6,
                                        true}));
        EXPECT_EQ(ReadBytes(icoPath()), ReadBytes(picked));
        // What was kept reads back as the same colour.
        TColor back = 0;
        // The stored colour string converts back to the picked colour, so the name form and the
        // "$" form both round-trip.
        ASSERT_TRUE(StringToColor(pub_var::TemFontColor, &back));
        EXPECT_EQ(back, c.font.color);
    }
}

TEST_F(TemIconDialog, CancelKeepsNothing)
{
    // The same values as the first save case, so any change made in the dialog would show in the
    // comparison below.
    const Settings before{QStringLiteral("MS Sans Serif"), QStringLiteral("clBlack"), 8, 1, -1, 3, true};
    set(before);
    WriteBytes(dir.filePath("red.ico"), plainIcon(Qt::red));
    ModalAnswer file = answer(ModalKind::OpenFile);
    file.fileName = dir.filePath("red.ico");
    ModalAnswer font = answer(ModalKind::Font);
    font.font = {QStringLiteral("DejaVu Serif"), 20, true, false, false, false, 0x00FF00};
    pub_var::ModalAnswers = {file, font};
    // Both pickers are answered and the checkbox and an offset are changed before cancelling, so
    // every kind of edit is shown to be dropped.
    auto d = open();
    d->btn1->click();
    d->btn_tempfont->click();
    d->chk1->setChecked(false);
    d->se_left->setValue(20);
    d->btn_cancel->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(ReadBytes(icoPath()), shippedIcon());
}

TEST_F(TemIconDialog, CancelledPickersChangeNothing)
{
    // Both pickers are refused, so the dialog must keep what it loaded on opening.
    pub_var::ModalAnswers = {answer(ModalKind::OpenFile, false), answer(ModalKind::Font, false)};
    auto d = open();
    const ModalFont fontBefore = d->TemFont();
    d->btn1->click();
    d->btn_tempfont->click();
    EXPECT_TRUE(pub_var::ModalAnswers.isEmpty());
    EXPECT_EQ(d->BackgroundData(), shippedIcon());
    EXPECT_EQ(d->TemFont().family, fontBefore.family);
    EXPECT_EQ(d->TemFont().bold, fontBefore.bold);
}

TEST_F(TemIconDialog, UnreadablePictureIsReportedAndTheOldOneStays)
{
    // Three ways a picked file can fail: text that is no icon, a zero-length file, and a file that
    // is never created.
    struct { const char *name; QByteArray bytes; } cases[] = {
        {"text.ico", "not an icon at all"}, {"empty.ico", ""}, {"missing.ico", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // "missing.ico" is left uncreated, so the file dialog's answer names a path that does not
        // exist.
        if (QLatin1String(c.name) != QLatin1String("missing.ico"))
            WriteBytes(path, c.bytes);
        ModalAnswer file = answer(ModalKind::OpenFile);
        file.fileName = path;
        // The message box answer is queued behind the file answer, so the error report is consumed
        // as the second modal.
        pub_var::ModalAnswers = {file, answer(ModalKind::MessageBox)};
        pub_var::ModalAnswered.clear();
        auto d = open();
        d->btn1->click();
        ASSERT_EQ(pub_var::ModalAnswered.size(), 2);
        EXPECT_EQ(pub_var::ModalAnswered[1].kind, ModalKind::MessageBox);
        // The report names the file that failed, and the previously loaded background is kept.
        EXPECT_TRUE(pub_var::ModalAnswered[1].text.contains(QString::fromLatin1(c.name)));
        EXPECT_EQ(d->BackgroundData(), shippedIcon());
    }
}

TEST_F(TemIconDialog, MissingIconFileOpensEmptyAndSavingLeavesNoEmptyFile)
{
    QFile::remove(icoPath());
    auto d = open();
    // With no icon file, the dialog starts with no data and an empty preview.
    EXPECT_TRUE(d->BackgroundData().isEmpty());
    EXPECT_TRUE(d->img_bg->pixmap().isNull());
    d->btn_ok->click();
    // Saving with nothing loaded writes no file at all rather than an empty one.
    EXPECT_FALSE(QFile::exists(icoPath()));
    // The res folder itself may be missing: a picked picture is still saved.
    QDir(dir.filePath("res")).removeRecursively();
    WriteBytes(dir.filePath("blue.ico"), plainIcon(Qt::blue));
    ModalAnswer file = answer(ModalKind::OpenFile);
    file.fileName = dir.filePath("blue.ico");
    pub_var::ModalAnswers = {file};
    auto again = open();
    again->btn1->click();
    again->btn_ok->click();
    // The save recreates the missing res folder before writing the picked picture.
    EXPECT_EQ(ReadBytes(icoPath()), ReadBytes(dir.filePath("blue.ico")));
}

TEST_F(TemIconDialog, FailedWriteIsReportedAndTheRestIsStillSaved)
{
    // A folder where the file should be: the picture cannot replace it.
    QFile::remove(icoPath());
    // A directory takes the icon's path, so writing the picture there has to fail.
    ASSERT_TRUE(QDir().mkpath(icoPath()));
    WriteBytes(dir.filePath("red.ico"), plainIcon(Qt::red));
    ModalAnswer file = answer(ModalKind::OpenFile);
    file.fileName = dir.filePath("red.ico");
    pub_var::ModalAnswers = {file, answer(ModalKind::MessageBox)};
    auto d = open();
    d->btn1->click();
    d->chk1->setChecked(false);
    d->se_bottom->setValue(9);
    d->btn_ok->click();
    ASSERT_EQ(pub_var::ModalAnswered.size(), 2);
    // The save goes on after the failure: the checkbox and the offset are still stored and the
    // dialog is still accepted.
    EXPECT_TRUE(pub_var::ModalAnswered[1].text.startsWith(QStringLiteral("无法保存温度背景图标")))
        << qPrintable(pub_var::ModalAnswered[1].text);
    EXPECT_TRUE(QFileInfo(icoPath()).isDir());
    EXPECT_FALSE(pub_var::bShowTextTemIcon);
    EXPECT_EQ(pub_var::TemBottom, 9);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(TemIconDialog, ANumberStillBeingTypedCounts)
{
    // Each value is typed into a newly opened dialog, so no earlier case leaves a value behind.
    struct { const char *typed; int kept; } cases[] = {{"7", 7}, {"-42", -42}, {"12", 12}};
    for (const auto &c : cases) {
        auto d = open();
        auto *edit = d->se_left->findChild<QLineEdit *>();
        edit->setFocus();
        edit->selectAll();
        // The text goes straight into the line edit, with no editing-finished step, so saving has
        // to read the typed value itself.
        edit->insert(QString::fromLatin1(c.typed));   // as typed, the field still focused
        d->btn_ok->click();
        EXPECT_EQ(pub_var::TemLeft, c.kept) << c.typed;
    }
}

TEST_F(TemIconDialog, ShippedBackgroundHoldsEveryTraySizeAndStaysLightUnderTheText)
{
    // The shipped icon must carry exactly the pictures 16, 24, 32 and 48 wide; a missing or extra
    // size fails the list comparison.
    const QIcon icon = IconFromData(shippedIcon());
    ASSERT_FALSE(icon.isNull());
    QList<int> sides;
    for (QSize s : icon.availableSizes())
        sides << s.width();
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, (QList<int>{16, 24, 32, 48}));
    for (int side : {16, 24, 32, 48}) {
        SCOPED_TRACE(side);
        const QImage img = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(side, side));
        // k is the scale against the 16-pixel grid: 1, 1, 2 and 3 for the four sizes.
        const int k = side / 16;
        // Where the digits stand (the lower part of the 16 x 16 grid): opaque and light,
        // so black text reads on it whatever the panel behind.
        for (int y = 7 * side / 16; y < 14 * side / 16; ++y)
            for (int x = 3 * side / 16; x < 13 * side / 16; ++x) {
                // The text area covers rows 7/16 to 14/16 and columns 3/16 to 13/16 of the side.
                // At 32 px that is rows 14 to 27 and columns 6 to 25, and every pixel there must
                // be fully opaque with a gray value of at least 200.
                const QRgb p = img.pixel(x, y);
                ASSERT_EQ(qAlpha(p), 255) << x << "," << y;
                ASSERT_GE(qGray(p), 200) << x << "," << y;
            }
        // A dark edge sets it apart from a light panel.
        const QRgb edge = img.pixel(side / 2, side - k);
        // The edge pixel is taken in the middle column, k rows above the bottom: row 15 at 16 px,
        // row 45 at 48 px. It must be nearly opaque (alpha above 200) and dark (gray below 110).
        EXPECT_EQ(qAlpha(edge) > 200 && qGray(edge) < 110, true) << std::hex << edge;
    }
}

}
