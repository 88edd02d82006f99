#include "calendar/date_cn.h"

#include <array>
#include <cstdlib>

namespace DateCn {
namespace {

struct LunarFestival {
    int day;
    int month;  // ordinary month; a leap month never has a festival
    QStringView name;
};

// When a lunar day appears twice, the first row whose month matches wins.
constexpr std::array<LunarFestival, 10> LunarFestivalTable = {{
    {1, 1, u"春节"},
    {5, 5, u"端午节"},
    {7, 7, u"七夕节"},
    {8, 12, u"腊八节"},
    {9, 9, u"重阳节"},
    {13, 5, u"关帝诞"},
    {14, 7, u"盂兰节"},
    {15, 8, u"中秋节"},
    {15, 1, u"元宵节"},
    {23, 12, u"小年"},
}};

struct DayLabel {
    int month;
    int day;
    QStringView name;
};

constexpr std::array<DayLabel, 13> GregorianFestivalTable = {{
    {1, 1, u"元旦"},   {2, 14, u"情人节"}, {3, 8, u"妇女节"},  {4, 1, u"愚人"},
    {5, 1, u"劳动"},   {5, 4, u"青年节"},  {6, 1, u"儿童节"},  {7, 1, u"建党节"},
    {8, 1, u"建军节"}, {9, 10, u"教师节"}, {10, 1, u"国庆"},   {10, 31, u"万圣"},
    {12, 25, u"圣诞"},
}};

constexpr std::array<DayLabel, 41> MemorialDayTable = {{
    {2, 2, u"湿地日"},     {2, 10, u"气象节"},
    {3, 3, u"爱耳日"},     {3, 12, u"植树节"},   {3, 14, u"警察日"},   {3, 15, u"消费节"},
    {3, 21, u"森林日"},    {3, 22, u"水日"},     {3, 23, u"气象日"},
    {4, 7, u"卫生日"},     {4, 22, u"地球日"},
    {5, 8, u"红十字日"},   {5, 12, u"护士节"},   {5, 15, u"家庭日"},   {5, 17, u"电信日"},
    {5, 18, u"博物馆日"},  {5, 19, u"助残日"},   {5, 23, u"牛奶日"},   {5, 31, u"无烟日"},
    {6, 5, u"环境日"},     {6, 6, u"爱眼日"},    {6, 23, u"体育日"},   {6, 25, u"土地日"},
    {6, 26, u"禁毒日"},
    {7, 11, u"人口日"},
    {9, 8, u"扫盲日"},     {9, 17, u"和平日"},   {9, 20, u"爱牙日"},   {9, 22, u"聋人节"},
    {9, 27, u"旅游日"},
    {10, 1, u"老人节"},    {10, 4, u"动物日"},   {10, 7, u"住房日"},   {10, 9, u"邮政日"},
    {10, 15, u"盲人节"},   {10, 16, u"粮食日"},
    {11, 8, u"记者日"},    {11, 9, u"消防日"},   {11, 17, u"大学生日"},
    {12, 9, u"足球日"},    {12, 24, u"平安夜"},
}};

template <std::size_t N>
QString LabelOf(const std::array<DayLabel, N> &table, const QDate &date)
{
    for (const DayLabel &label : table) {
        if (label.month == date.month() && label.day == date.day())
            return label.name.toString();
    }
    return {};
}

// The n-th (0-based) Sunday of the date's month.
bool IsNthSunday(const QDate &date, int n)
{
    return date.dayOfWeek() == Qt::Sunday && (date.day() - 1) / 7 == n;
}

// Drops leading and trailing characters up to and including the space.
QString TrimLabel(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace

QString GetLunarFestival(const QDate &date)
{
    const int code = GetLunarDate(date);
    if (code == 0)
        return {};
    const int day = std::abs(code) % 100;
    const int month = code / 100;  // negative in a leap month: matches nothing
    bool listedDay = false;
    for (const LunarFestival &festival : LunarFestivalTable) {
        if (festival.day != day)
            continue;
        listedDay = true;
        if (festival.month == month)
            return festival.name.toString();
    }
    // The eve of the lunar new year is whichever day the first month follows,
    // the 29th or 30th of the twelfth month or of a leap twelfth month.
    if (!listedDay && month != 1 && GetLunarDate(date.addDays(1)) / 100 == 1)
        return QStringLiteral("除夕");
    return {};
}

QString GetGregorianFestival(const QDate &date)
{
    if (!date.isValid())
        return {};
    if (date.month() == 5 && IsNthSunday(date, 1))
        return QStringLiteral("母亲节");
    if (date.month() == 6 && IsNthSunday(date, 2))
        return QStringLiteral("父亲节");
    return LabelOf(GregorianFestivalTable, date);
}

QString GetMemorialDay(const QDate &date)
{
    if (!date.isValid())
        return {};
    return LabelOf(MemorialDayTable, date);
}

QString GetDayFestivalText(const QDate &date)
{
    QString text;
    for (const QString &label : {GetLunarFestival(date), GetGregorianFestival(date),
                                 GetSolarTerm(date)}) {
        const QString trimmed = TrimLabel(label);
        if (!trimmed.isEmpty())
            text += trimmed + u' ';
    }
    text += TrimLabel(GetMemorialDay(date));
    return TrimLabel(text);
}

}  // namespace DateCn
