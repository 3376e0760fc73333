// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The program's settings, read only and never written. Each key is looked up in this order, the first
// non-empty value winning:
//   1. its environment variable (SPRAWDZ_WYNIKI_OPERATOR_URL for operator_url, and so on);
//   2. the user's file, $XDG_CONFIG_HOME/sprawdz-wyniki/sprawdz-wyniki.conf (~/.config when unset);
//   3. the system's file, sprawdz-wyniki/sprawdz-wyniki.conf in each of $XDG_CONFIG_DIRS (/etc/xdg);
//   4. the built-in default.
// The files are INI, the keys at the top with no section:
//   operator_url=https://operator.example
//   site_url=https://statistics.example
//   timeout_ms=30000
//   bets_folder=~/Dokumenty/Lotto
//   claim_days=60

struct Setting
{
    enum class Source
    {
        Environment,
        UserFile,
        SystemFile,
        Default
    };

    QString key;      // operator_url
    QString variable; // SPRAWDZ_WYNIKI_OPERATOR_URL
    QString value;    // the default's value when nothing is set
    Source source = Source::Default;
    QString file; // the file the value came from (UserFile, SystemFile)

    bool isDefault() const { return source == Source::Default; }
    // Where the value came from, for a message that tells the user what to change, in the locative:
    // "zmiennej środowiskowej SPRAWDZ_WYNIKI_SITE_URL", "pliku /etc/xdg/…/sprawdz-wyniki.conf
    // (klucz site_url)", or "ustawieniach domyślnych".
    QString origin() const;
};

inline constexpr char kOperatorUrlKey[] = "operator_url";
inline constexpr char kSiteUrlKey[] = "site_url";
inline constexpr char kTimeoutKey[] = "timeout_ms";
inline constexpr char kBetsFolderKey[] = "bets_folder";
inline constexpr char kArchiveKey[] = "archive";
inline constexpr char kClaimDaysKey[] = "claim_days";

// The key's value and where it came from. An unknown key throws SettingsError.
Setting ReadSetting(const QString& key);

// The same for a key whose empty value means something ("archive=" turns the archive off): a variable
// or a file that sets the key to nothing wins with an empty value, where ReadSetting looks further.
Setting ReadSettingOrEmpty(const QString& key);

// The user's settings file and the system's, in the order they are read (whether they exist or not).
QString UserSettingsFile();
QStringList SystemSettingsFiles();

// The inactivity timeout of a request in milliseconds; a value that is not a whole number above zero
// throws SettingsError naming where it came from.
int RequestTimeoutMs();

// The days within which a prize is claimed after its draw (claim_days, 60 unless set); a value that is
// not a whole number above zero throws SettingsError naming where it came from.
int ClaimDays();

// The player's own folder of bets files: the bets_folder setting ("~/" stands for the home folder),
// else "Lotto" in the user's documents folder (which follows the desktop's own, localised name).
// A relative path throws SettingsError naming where it came from.
QString BetsFolder();

// Where a game button finds its default bets file (fileName such as "lotto.txt"): beside the program
// first, so that a portable copy keeps its files, then in the bets folder. When neither holds the file,
// the path beside the program. The bets folder is only read (and a bad setting of it only reported)
// when the file is not beside the program.
QString FindDefaultBetsFile(const QString& fileName);
