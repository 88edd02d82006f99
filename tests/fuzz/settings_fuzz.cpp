// The settings store on any config.ini. Input: the file's bytes.
//
// Properties:
// - load, save, load gives the settings of the first load: what the program writes it
//   reads back the same (compared through what each load saves into an empty folder);
// - a second save right after changes nothing on disk.
#include "fuzz_support.h"

#include "app/pub_var.h"
#include "app/settings_store.h"

namespace {

// Every setting as the store writes it into a folder without a config.ini.
QByteArray Dump(const QString &folder)
{
    const QString keep = pub_var::ExeDir;
    pub_var::ExeDir = folder;
    QFile::remove(folder + QStringLiteral("config.ini"));
    const SaveResult r = SaveConfig();
    fuzz::Require(r.ok, "the settings save into an empty folder", r.error);
    pub_var::ExeDir = keep;
    return fuzz::ReadFile(folder + QStringLiteral("config.ini"));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString program = fuzz::ScratchDir() + QStringLiteral("program/");
    const QString empty = fuzz::ScratchDir() + QStringLiteral("empty/");
    QDir().mkpath(empty);
    fuzz::WriteFile(program + QStringLiteral("config.ini"),
                    QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    pub_var::ResetAll();
    pub_var::ExeDir = program;
    LoadConfig();
    const QByteArray first = Dump(empty);

    const SaveResult saved = SaveConfig();
    fuzz::Require(saved.ok, "the settings save over the file they came from", saved.error);
    const QByteArray onDisk = fuzz::ReadFile(program + QStringLiteral("config.ini"));

    pub_var::ResetAll();
    pub_var::ExeDir = program;
    LoadConfig();
    const QByteArray second = Dump(empty);
    fuzz::Require(first == second, "load, save, load gives the settings of the first load",
                  QString::fromLatin1(first.toPercentEncoding(" =[]\r\n")) + QStringLiteral("\n  became\n  ")
                      + QString::fromLatin1(second.toPercentEncoding(" =[]\r\n")));

    const SaveResult again = SaveConfig();
    fuzz::Require(again.ok, "a second save succeeds", again.error);
    fuzz::Require(fuzz::ReadFile(program + QStringLiteral("config.ini")) == onDisk,
                  "a second save right after the first changes nothing");
    return 0;
}
