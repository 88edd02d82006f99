#pragma once
// The about page's texts and links, built from the maker's two addresses. A row that
// would show an empty address is left out, and the rows below it move up, so the
// page never shows "主页: " or "EMail:" with nothing after it.
#include <QString>

#include <vector>

struct AboutRow {
    QString Control;  // the label's name on the page
    QString Text;
    QString Hint;     // tooltip; lines separated by "\n"
    QString Target;   // what a press opens; empty: nothing
    bool Suggestion = false;  // a press opens the suggestion mail (built at that moment)
    int Left = 0;
    int Top = 0;
    int Width = 0;  // wide enough for the text in the page's 12-pixel font
};

// The rows under the logo, top to bottom: the program's name, the home page, the
// credits, the mail address and the suggestion link.
std::vector<AboutRow> AboutRows(const QString &webAddress, const QString &mailAddress);

// The logo's tooltip and link: the home page, or nothing without an address.
QString AboutLogoHint(const QString &webAddress);

// The suggestion mail: subject and a prepared body that ends with dateTime (the
// time of the press, as the user's locale writes it).
QString SuggestionMailAddress(const QString &mailAddress, const QString &dateTime);
