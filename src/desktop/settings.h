#pragma once
// The program's settings, in INI files that the window and zok-report read
// alike: the user's ($XDG_CONFIG_HOME/campovista/campovista.conf, else
// ~/.config/...) before the site's (campovista/campovista.conf in the first
// folder of $XDG_CONFIG_DIRS, by default /etc/xdg, that holds one). For
// example:
//
//   [server]
//   url=http://zok.example:8470
//   [export]
//   folder=~/Documenti/Campovista

#include <QString>
#include <QStringList>
#include <functional>

namespace desktop {

// The files read, the user's first; an empty name is not read.
struct SettingsFiles {
    QString user;
    QString site;
};
// The files in the folders given: the user's in userFolder, the site's in the
// first of siteFolders that holds one (else the first folder).
SettingsFiles SettingsFilesIn(const QString &userFolder, const QStringList &siteFolders);
// The files by the XDG environment.
SettingsFiles SettingsFilesInUse();

// A setting as read, and a line for each file passed over on the way: one
// that exists but cannot be read, or whose value the judge refused.
struct Setting {
    QString value; // empty: no file gives a usable one
    QString file;  // where the value came from
    QStringList problems;
};
// Why a value cannot be used; empty when it can.
using SettingJudge = std::function<QString(const QString &value)>;
// key is "section/name", as "server/url".
Setting ReadSetting(const SettingsFiles &files, const QString &key, const SettingJudge &judge);

} // namespace desktop
