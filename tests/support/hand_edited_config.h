#pragma once
// A config.ini holding every key the program writes, as a user may leave it after
// editing it by hand on Linux: the city in UTF-8 (广州市, whose 9 bytes are no valid
// GBK), a password with blanks between quotes, blanks around an "=", a number written
// with a sign, a first line and some lines ending in LF only, and a section of
// another tool with CR LF lines.
#include <QByteArray>

namespace hand_edited_config {

inline QByteArray Bytes()
{
    return QByteArrayLiteral(
        "[WEATHER]\n"
        "AREA=\xE5\xB9\xBF\xE5\xB7\x9E\xE5\xB8\x82\n"
        "AREACODE=59287\r\nbLockedPos=0\r\nBMOUSETHROUGH=0\r\n"
        "BSHOW=1\r\nBSHOWHINT=1\r\nBRFM=1\r\nRFMTM=1\r\nBSTART=1\r\nBTRAY=1\r\nREFRESHTM = 720\n"
        "LEFT=+500\nTOP=500\r\nTRAYICOPATH=\r\nFORMPOS=1\r\nBSHADOW=1\r\nALPHA_SHADOW=50\r\n"
        "ALPHA_TEXT=255\r\nBSHOWBALLOONHINT=1\r\nBANTIALIAS=1\r\nBFORMSIZE=0\r\nFORMSIZE=100\r\n"
        "[SKIN]\r\nSKINNAME=default\n"
        "[PROXY]\r\nBPROXY=0\r\nPROXYIP=192.168.0.1\r\nPROXYPORT=80\r\nPROXYUSERNAME=\r\n"
        "PROXYPWD=\" secret \"\r\n"
        "[PLUGIN]\r\ncurrentPlugin=plugin.so\r\n"
        "[CUSTOM]\r\nbShowTextTemIcon=1\r\nTemFontName=MS Sans Serif\r\nTemFontColor=clBlack\r\n"
        "TemFontSize=8\r\nTemFontStyle=1\r\nTemLeft=-1\r\nTemBottom=3\r\nHotKeyMain=16465\r\n"
        "DelayRefreshTime=0\r\nRadomSkinTimeSpe=0\r\nbAutoSkinAtStart=0\r\nbAutoRadomSkin=0\n"
        "[OTHER TOOL]\r\nnote = kept as it is \r\n");
}

}
