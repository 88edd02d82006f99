#pragma once
// The texts of the city page and the city commands.
#include <QString>

inline const QString kEmptyCityMessage = QStringLiteral("您输入的地区不能为空！请重新输入。");
inline const QString kClearDropDownQuestion = QStringLiteral("您确定清空下拉框中所有城市名称吗?");
inline const QString kClearCityListQuestion = QStringLiteral("您确实要清空城市列表?");
inline const QString kEnterCityCommand = QStringLiteral("输入城市名称");
inline const QString kClearCityListCommand = QStringLiteral("清空城市列表");

// "未找到此城市的区位码." and two lines of advice, then one line per address that is
// not empty: where to ask for a code the table lacks.
QString CityNotFoundMessage(const QString &webAddress, const QString &mailAddress);
// The same with the maker's addresses the program was built with.
QString CityNotFoundMessage();

// The code display under the city field: "地区码：[" code "]".
QString CityCodeCaption(const QString &code);
