/*
 * Builds the city page's message texts: the not-found notice, which gains one line for each
 * non-empty address, and the caption that frames an area code in brackets.
 */
#include "settings/city_texts.h"

#include "app/about.h"

QString CityNotFoundMessage(const QString &webAddress, const QString &mailAddress)
{
    QString text = QStringLiteral("未找到此城市的区位码.\r请确认您输入的是县级以上的地区。\r或者联系作者取得 ：");
    if (!webAddress.isEmpty())
        text += QStringLiteral("\r主页: ") + webAddress;
    if (!mailAddress.isEmpty())
        text += QStringLiteral("\rEMail: ") + mailAddress;
    return text;
}

QString CityNotFoundMessage()
{
    // The built-in addresses are converted from UTF-16; a blank one just drops its line.
    return CityNotFoundMessage(QString::fromUtf16(MakerWebAddress), QString::fromUtf16(AuthorMailAddress));
}

QString CityCodeCaption(const QString &code)
{
    return QStringLiteral("地区码：[") + code + u']';
}
