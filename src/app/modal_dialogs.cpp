/*
 * Wraps Qt's file and font dialogs. Each first takes a queued answer, then treats a missing widget
 * application or a headless platform as a cancel, and only then shows a real dialog. The font
 * dialog is Qt's widget dialog with a colour row added, and its choice is turned back into a
 * ModalFont whose colour is a TColor.
 */
#include "app/modal_dialogs.h"

#include "platform/display.h"
#include "platform/system_colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPixmap>

namespace {

// A bare QCoreApplication, as in the command-line modes, cannot show widgets, so it counts as
// nobody to ask.
bool nobodyToAsk()
{
    return !qobject_cast<QApplication *>(QCoreApplication::instance()) || IsHeadlessPlatform();
}

QString askFileName(ModalKind kind, QWidget *parent, const QString &caption, const QString &fileName,
                    const QString &filter)
{
    // The filter, not the start name, is recorded as the answer's text. A queued cancel yields an
    // empty name, just like a cancelled dialog.
    if (const auto a = TakeModalAnswer(kind, caption, filter))
        return a->accepted ? a->fileName : QString();
    if (nobodyToAsk())
        return QString();
    return kind == ModalKind::OpenFile
               ? QFileDialog::getOpenFileName(parent, caption, fileName, filter)
               : QFileDialog::getSaveFileName(parent, caption, fileName, filter, nullptr,
                                              QFileDialog::DontConfirmOverwrite);
}

// The sixteen colours the desktop's font dialog offers, in its order.
struct TextColor {
    const char16_t *name;
    TColor value;
};
// toTColor packs red in the low byte and blue in the high one, so 0x0000FF is full red and
// 0xFF0000 is full blue.
const TextColor kTextColors[] = {
    {u"黑色", 0x000000}, {u"栗色", 0x000080}, {u"绿色", 0x008000}, {u"橄榄色", 0x008080},
    {u"深蓝色", 0x800000}, {u"紫色", 0x800080}, {u"水鸭色", 0x808000}, {u"灰色", 0x808080},
    {u"银色", 0xC0C0C0}, {u"红色", 0x0000FF}, {u"酸橙色", 0x00FF00}, {u"黄色", 0x00FFFF},
    {u"蓝色", 0xFF0000}, {u"紫红色", 0xFF00FF}, {u"水绿色", 0xFFFF00}, {u"白色", 0xFFFFFF},
};

QIcon swatch(const QColor &c)
{
    QPixmap pm(14, 10);
    pm.fill(c);
    return QIcon(pm);
}

TColor toTColor(const QColor &c)
{
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The colour row, added to the dialog's effects box beside underline and strike-out.
QComboBox *addColorChoice(QFontDialog &dialog, const QColor &initial)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("color"));
    int current = -1;
    for (const TextColor &c : kTextColors) {
        const QColor qc = ResolveColor(c.value);
        // QColor::rgb() is always opaque, so alpha never blocks a match. Only the first matching
        // entry is selected.
        if (current < 0 && qc.rgb() == initial.rgb())
            current = combo->count();
        combo->addItem(swatch(qc), QString::fromUtf16(c.name), qc);
    }
    // When no entry matched, the initial colour becomes a trailing custom item, so accepting the
    // dialog unchanged returns it.
    if (current < 0) {
        current = combo->count();
        combo->addItem(swatch(initial), QStringLiteral("自定义"), initial);
    }
    combo->setCurrentIndex(current);
    // The effects box is the one with the underline and strike-out check boxes.
    QGroupBox *effects = nullptr;
    // If several group boxes qualify, the last one found wins. With none, the row goes into the
    // dialog's own layout.
    for (QGroupBox *g : dialog.findChildren<QGroupBox *>())
        if (g->layout() && !g->findChildren<QCheckBox *>().isEmpty())
            effects = g;
    QLayout *target = effects ? effects->layout() : dialog.layout();
    target->addWidget(new QLabel(QStringLiteral("颜色:")));
    target->addWidget(combo);
    return combo;
}

}

QString AskOpenFileName(QWidget *parent, const QString &caption, const QString &filter, const QString &folder)
{
    return askFileName(ModalKind::OpenFile, parent, caption, folder, filter);
}

QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter,
                        const QString &defaultSuffix)
{
    QString name = askFileName(ModalKind::SaveFile, parent, caption, fileName, filter);
    if (!name.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += u'.' + defaultSuffix;
    return name;
}

std::optional<ModalFont> AskFont(QWidget *parent, const QString &caption, const ModalFont &initial)
{
    if (const auto a = TakeModalAnswer(ModalKind::Font, caption, initial.family))
        return a->accepted ? std::optional(a->font) : std::nullopt;
    if (nobodyToAsk())
        return std::nullopt;
    QFont f(initial.family);
    f.setPointSize(std::max(1, initial.pointSize));
    f.setBold(initial.bold);
    f.setItalic(initial.italic);
    f.setUnderline(initial.underline);
    f.setStrikeOut(initial.strikeOut);
    QFontDialog dialog(parent);
    // The colour row is placed among the dialog's child widgets, so Qt's widget dialog is used
    // rather than the desktop's.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(caption);
    dialog.setCurrentFont(f);
    QComboBox *color = addColorChoice(dialog, ResolveColor(initial.color));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    ModalFont r;
    r.family = chosen.family();
    // A pixel-sized font reports pointSize -1. Pixels convert at 0.75 points each, so 16 px gives
    // 12 points.
    r.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : qRound(chosen.pixelSize() * 0.75);
    // Weights from Bold upward count as bold; DemiBold does not.
    r.bold = chosen.weight() >= QFont::Bold;
    r.italic = chosen.italic();
    r.underline = chosen.underline();
    r.strikeOut = chosen.strikeOut();
    // Each item's data holds its resolved QColor, which is packed back into a TColor here.
    r.color = toTColor(color->currentData().value<QColor>());
    return r;
}
