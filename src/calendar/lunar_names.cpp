/*
 * Defines the name tables declared in lunar_tables.h. Each starts with an empty entry, so index 0
 * (no month, no day, no term) yields an empty text.
 */
#include "calendar/lunar_tables.h"

namespace DateCn {

const std::array<QStringView, 13> LunarMonthNames = {
    u"", u"正", u"二", u"三", u"四", u"五", u"六",
    u"七", u"八", u"九", u"十", u"冬", u"腊",
};

const std::array<QStringView, 31> LunarDayNames = {
    u"",
    u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七", u"初八", u"初九", u"初十",
    u"十一", u"十二", u"十三", u"十四", u"十五", u"十六", u"十七", u"十八", u"十九", u"二十",
    u"廿一", u"廿二", u"廿三", u"廿四", u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十",
};

const std::array<QStringView, 25> SolarTermNames = {
    u"",
    u"小寒", u"大寒", u"立春", u"雨水", u"惊蛰", u"春分",
    u"清明", u"谷雨", u"立夏", u"小满", u"芒种", u"夏至",
    u"小暑", u"大暑", u"立秋", u"处暑", u"白露", u"秋分",
    u"寒露", u"霜降", u"立冬", u"小雪", u"大雪", u"冬至",
};

}  // namespace DateCn
