/*
 * The settings dialog's city page. The editable combo box holds the recent cities from city.dat.
 * Each user edit filters the station names, read once from code.ini, into the list box. A click in
 * the list copies the name into the box and shows its code. SaveCity checks the typed name, sets
 * AREA and AREACODE and rewrites city.dat, and the event filter hands Enter in the edit line to
 * OnEnter.
 */
#include "settings/city_page.h"

#include "app/globals.h"
#include "app/pub_var.h"
#include "app/show_msg.h"
#include "settings/city_list.h"
#include "settings/city_lookup.h"
#include "settings/city_texts.h"
#include "settings/page_controls.h"
#include "widget/kora_image_bt.h"
#include "widget/picture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace pub_var;

// ExeDir is joined without a separator here and in smallButton, so it must end in one.
QString CodeIniPath()
{
    return ExeDir + QStringLiteral("code.ini");
}

QString CityDatPath()
{
    return ExeDir + QStringLiteral("city.dat");
}

// The error box names the path and the reason, and callers such as SaveCity carry on either way.
bool WriteCityDat(const QStringList &cities)
{
    QString error;
    if (WriteCityList(CityDatPath(), cities, &error))
        return true;
    ShowMessageBox(QString::fromUtf16(AppTitle), QStringLiteral("无法保存城市列表 \"%1\":%2").arg(CityDatPath(), error),
                   MsgIcon::Error);
    return false;
}

TListBox::TListBox(QWidget *parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

// The row is compared before and after the key, so an arrow key that moves the selection acts like
// a click. A key that leaves the row in place or clears it does nothing.
void TListBox::keyPressEvent(QKeyEvent *e)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before && currentRow() >= 0 && OnClick)
        OnClick();
}

namespace {

TkoraimageBt *smallButton(QWidget *page, const char *name, const char *picture, QRect bounds, const QString &hint)
{
    auto *b = new TkoraimageBt(page);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setGeometry(bounds);
    b->SetPicture(DecodePicture(ExeDir + QStringLiteral("res/") + QLatin1String(picture)));
    return b;
}

}

// The suggestions come from this one read of code.ini. A later edit of the table changes lookups,
// which read the file afresh, but not this list.
TCityPage::TCityPage(QWidget *parent)
    : QWidget(parent), StationNames_(BuildStationNames(CodeIniPath()))
{
    SetUpPage(this, "城市");

    Label7 = AddHeading(this, "Label7", QStringLiteral("天气预报城市设定"), {22, 4}, "Bevel1", {7, 10, 242, 4});
    Label1 = AddLabel(this, "Label1", QStringLiteral("请输入您要查询的城市名称："), QRect(17, 28, 209, 13));

    cbArea = new QComboBox(this);
    cbArea->setObjectName(QStringLiteral("cbArea"));
    cbArea->setEditable(true);
    // Enter saves the dialog; it does not add the text to the drop-down.
    cbArea->setInsertPolicy(QComboBox::NoInsert);
    // The station list below is the field's completion; the recent cities must not
    // complete what is typed behind the user's back.
    cbArea->setCompleter(nullptr);
    cbArea->setToolTip(QStringLiteral("在这里输入您需要的预报天气的城市名称"));
    cbArea->setGeometry(18, 50, 175, 20);

    img_code = smallButton(this, "img_code", "findcode.png", {201, 49, 22, 22},
                           QStringLiteral("显示您选定的城市的地区编码"));
    koraimage1 = smallButton(this, "koraimage1", "clearcity.png", {225, 49, 22, 22},
                             QStringLiteral("清空列表框中所有的城市名称"));

    lb_code = AddLabel(this, "lb_code", QStringLiteral("地区码:"), QPoint(20, 73));

    listbox_city = new TListBox(this);
    listbox_city->setObjectName(QStringLiteral("listbox_city"));
    listbox_city->setFrameShape(QFrame::NoFrame);
    listbox_city->setToolTip(QStringLiteral("相关城市的列表"));
    listbox_city->setGeometry(18, 88, 171, 121);
    listbox_city->setUniformItemSizes(true);

    setFocusProxy(cbArea);

    // Every edit of the text by the user, typed or committed by an input method, and
    // every choice from the drop-down; the program's own changes suggest nothing.
    connect(cbArea->lineEdit(), &QLineEdit::textEdited, this, &TCityPage::cbAreaChange);
    connect(cbArea, &QComboBox::activated, this, &TCityPage::cbAreaChange);
    // The combo box would pass Enter on to its edit line a second time.
    cbArea->lineEdit()->installEventFilter(this);
    listbox_city->OnClick = [this] { listbox_cityClick(); };
    img_code->OnClick = [this] { sb_findcodeClick(); };
    koraimage1->OnClick = [this] { koraimage1Click(); };
    for (TkoraimageBt *b : {img_code, koraimage1}) {
        b->OnMouseDown = [this, b](QMouseEvent &) { img_codeMouseDown(b); };
        b->OnMouseUp = [this, b](QMouseEvent &) { img_codeMouseUp(b); };
    }
}

bool TCityPage::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == cbArea->lineEdit() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (OnEnter)
                OnEnter();
            // Returning true consumes the key, so the edit line never sees Enter; without OnEnter
            // the key is simply swallowed.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TCityPage::cbAreaChange()
{
    // Updates are paused so the clear and refill repaint once. An empty text matches every
    // station, since an empty prefix always matches.
    listbox_city->setUpdatesEnabled(false);
    listbox_city->clear();
    listbox_city->addItems(SuggestStations(StationNames_, cbArea->currentText()));
    listbox_city->setUpdatesEnabled(true);
}

void TCityPage::listbox_cityClick()
{
    const QListWidgetItem *item = listbox_city->currentItem();
    if (!item)
        return;
    // setEditText emits no textEdited, so the list keeps its suggestions while the code is shown.
    cbArea->setEditText(item->text());
    sb_findcodeClick();
}

void TCityPage::sb_findcodeClick()
{
    const CityChoice c = CheckCity(CodeIniPath(), cbArea->currentText());
    switch (c.check) {
    case CityCheck::EmptyName:
        ShowMsg(kEmptyCityMessage, QStringLiteral("hint"));
        return;
    case CityCheck::NotFound:
        ShowMsg(CityNotFoundMessage(), QStringLiteral("erro"));
        return;
    case CityCheck::Found:
        lb_code->setText(CityCodeCaption(c.code));
        // The label starts sized for "地区码:" alone, so it grows to show the code.
        lb_code->adjustSize();
        return;
    }
}

// The button moves one pixel right and down while it is held.
void TCityPage::img_codeMouseDown(QWidget *sender)
{
    sender->move(sender->pos() + QPoint(1, 1));
}

void TCityPage::img_codeMouseUp(QWidget *sender)
{
    sender->move(sender->pos() - QPoint(1, 1));
}

void TCityPage::koraimage1Click()
{
    if (!AskOkCancel(QString::fromUtf16(AppTitle), kClearDropDownQuestion, MsgIcon::None))
        return;
    // After this the drop-down holds only the current text. city.dat is unchanged until the next
    // save, which then writes that single item.
    const QString text = cbArea->currentText();
    cbArea->clear();
    cbArea->addItem(text);
    cbArea->setEditText(text);
}

void TCityPage::ReloadDropDown()
{
    const QString text = cbArea->currentText();
    cbArea->clear();
    // A missing city.dat is created empty. clear() wiped the edit text, so the saved text is put
    // back after the refill.
    if (QFileInfo::exists(CityDatPath()))
        cbArea->addItems(ReadCityDropDown(CityDatPath()));
    else
        WriteCityDat({});
    cbArea->setEditText(text);
}

bool TCityPage::SaveCity()
{
    const QString typed = cbArea->currentText();
    const CityChoice c = CheckCity(CodeIniPath(), typed);
    if (c.check == CityCheck::EmptyName) {
        ShowMsg(kEmptyCityMessage, QStringLiteral("hint"));
        return false;
    }
    if (c.check == CityCheck::NotFound) {
        ShowMsg(CityNotFoundMessage(), QStringLiteral("erro"));
        return false;
    }
    // AREA takes the untrimmed text that CheckCity looked up. The name is appended last, so when
    // it is already listed, KeepCities keeps the earlier entry in its place and drops this repeat.
    AREA = typed;
    AREACODE = c.code;
    cbArea->addItem(typed);
    cbArea->setEditText(typed);
    QStringList items;
    for (int i = 0; i < cbArea->count(); ++i)
        items.append(cbArea->itemText(i));
    // The city is taken even when the list cannot be written.
    WriteCityDat(KeepCities(items));
    return true;
}
