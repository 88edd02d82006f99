/*
 * Builds the texts a fetch leaves for the user from record fields and the caller's lunar date,
 * festival line and city caption, keeping no state of its own. Both tray tips share one body,
 * weatherTipBody, and differ only in what follows it. ResultBalloonText picks a balloon by result
 * code and checks -1 before the balloon switch.
 */
#include "weather/refresh_texts.h"

namespace {
const QChar CR = u'\r';
const QChar Quote = u'"';
}

// The figure is printed as given: area "X" with percent 45 gives "正在查询X[45%]...", and -1 gives
// "[-1%]".
QString QueryStatusText(const QString &area, qint32 percent)
{
    return QStringLiteral("正在查询") + area + u'[' + QString::number(percent) + QStringLiteral("%]...");
}

QString ResultCaption(int weatherResult, const QString &cpt0)
{
    // 0 shows the city caption; -1 and -2 have fixed texts; any other code, say 7, gives the
    // generic text ending in "(7)".
    switch (weatherResult) {
    case 0: return cpt0;
    case -1: return QStringLiteral("无法连接到服务器");
    case -2: return QStringLiteral("未找到插件");
    default: return QStringLiteral("连接失败(") + QString::number(weatherResult) + u')';
    }
}

namespace {

// The day's weather, the time of the last update and today's lunar date and festivals.
QString weatherTipBody(const WeatherRecord &r, const QString &lunarDateText, const QString &festivalLine)
{
    // Only index 0 (today) of each array is used, joined by CR; the last line is LastWeatherDate
    // followed by the lunar date and the festival line, separated by a space, inside brackets.
    return r.cpt[0] + CR + QStringLiteral("温度: ") + r.wd1[0] + u'~' + r.wd2[0] + QStringLiteral("℃") + CR
           + QStringLiteral("上午:") + r.weather[0] + CR + QStringLiteral("下午:") + r.weather1[0] + CR
           + QStringLiteral("晚上:") + r.weather2[0] + CR + QStringLiteral("风向:") + r.wind[0] + CR
           + QStringLiteral("[更新时间:]") + CR + r.LastWeatherDate + QStringLiteral(" [") + lunarDateText + u' '
           + festivalLine + u']';
}

}

QString WeatherTrayTip(const WeatherRecord &r, const QString &lunarDateText,
                       const QString &festivalLine, const QString &cityCaption)
{
    QString t = weatherTipBody(r, lunarDateText, festivalLine);
    // Any nonzero result appends the city caption as one more line; on success the tip ends with
    // the date line.
    if (r.WeatherResult != 0)
        t += CR + cityCaption;
    return t;
}

QString MissingPluginTrayTip(const WeatherRecord &r, const QString &lunarDateText, const QString &festivalLine,
                             const QString &cityCaption)
{
    // Unlike WeatherTrayTip, the caption is always appended, behind an error label.
    return weatherTipBody(r, lunarDateText, festivalLine) + CR + QStringLiteral("错误:") + cityCaption;
}

std::optional<QString> ResultBalloonText(int weatherResult, const QString &lastWeatherDate, bool showBalloonHint)
{
    // This return comes before the showBalloonHint test, so the connection balloon appears even
    // when balloons are off.
    if (weatherResult == -1)
        return QStringLiteral("无法连接到服务器,载入 ") + lastWeatherDate + QStringLiteral(" 天气记录") + CR
               + QStringLiteral("[提示]请检查您的网络连接或者暂时关闭防火墙") + CR
               + QStringLiteral("如果您是教育网用户,可能需要设置代理服务器") + CR;
    if (!showBalloonHint)
        return std::nullopt;
    // Every other nonzero code, -2 included, gets the generic failure balloon carrying the code.
    if (weatherResult != 0)
        return QStringLiteral("连接失败,载入 ") + lastWeatherDate + QStringLiteral(" 天气记录") + CR
               + QStringLiteral("[提示]:您可以尝试选择其他天气服务器插件,或者点击") + Quote
               + QStringLiteral("下载更多服务器插件") + Quote
               + QStringLiteral("登陆Nubelo插件下载网站获取更多天气服务器插件") + CR
               + QStringLiteral("[错误代码") + QString::number(weatherResult) + u']';
    // Only result 0 reaches this line.
    return QStringLiteral("天气数据更新成功") + CR + QStringLiteral("单击此处图标显示详细天气预报");
}

QString MissingPluginBalloonText(const QString &pluginPath)
{
    return QStringLiteral("系统未找到插件") + Quote + pluginPath + Quote + QStringLiteral("载入上次天气信息记录") + CR
           + QStringLiteral("请确认此插件存在,或者请点击插件菜单尝试其他天气插件") + CR
           + QStringLiteral("[提示]:您可以点击") + Quote + QStringLiteral("下载更多插件") + Quote
           + QStringLiteral("菜单项浏览Nubelo插件下载网页获取更多插件.");
}
