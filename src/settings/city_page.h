#pragma once
// The city page ("城市") of the settings dialog: the city field with the cities
// chosen before in its drop-down, the station names that begin with what is typed,
// the code display and the button that empties the drop-down. The save's first step,
// SaveCity, takes the city from here.
#include <QListWidget>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QMouseEvent;
class TkoraimageBt;

// A list box whose OnClick comes as a list box's does: a click on an entry, and a
// change of the selected entry from the keyboard.
class TListBox : public QListWidget {
public:
    explicit TListBox(QWidget *parent = nullptr);
    std::function<void()> OnClick;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class TCityPage : public QWidget {
public:
    // Builds StationNames from ExeDir + "code.ini" once; the list is not rebuilt later.
    explicit TCityPage(QWidget *parent = nullptr);

    QLabel *Label7, *Label1, *lb_code;
    QComboBox *cbArea;
    TkoraimageBt *img_code, *koraimage1;
    TListBox *listbox_city;

    // Every station name, sorted, each once.
    const QStringList &StationNames() const { return StationNames_; }

    // Called with the Enter key in the city field: the dialog saves.
    std::function<void()> OnEnter;

    void cbAreaChange();
    void listbox_cityClick();
    void sb_findcodeClick();
    void koraimage1Click();
    void img_codeMouseDown(QWidget *sender);
    void img_codeMouseUp(QWidget *sender);

    // The drop-down from city.dat (created empty when missing); the typed text stays.
    void ReloadDropDown();
    // The save's city step: false, after telling the user, when the name is blank or
    // not in the station table; nothing is taken over then.
    bool SaveCity();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QStringList StationNames_;
};

QString CodeIniPath();
QString CityDatPath();
// Replaces city.dat with cities; when that fails the user is told and the old file
// stays whole.
bool WriteCityDat(const QStringList &cities);
