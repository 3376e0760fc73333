// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/Settings.h"

#include "core/base/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>

namespace {
const QString kSettingsPath = QStringLiteral("sprawdz-wyniki/sprawdz-wyniki.conf");

struct KnownKey
{
    const char* key;
    const char* variable;
};

constexpr KnownKey kKeys[] = {
    {kOperatorUrlKey, "SPRAWDZ_WYNIKI_OPERATOR_URL"}, {kSiteUrlKey, "SPRAWDZ_WYNIKI_SITE_URL"},
    {kTimeoutKey, "SPRAWDZ_WYNIKI_TIMEOUT_MS"},       {kBetsFolderKey, "SPRAWDZ_WYNIKI_BETS_FOLDER"},
    {kArchiveKey, "SPRAWDZ_WYNIKI_ARCHIVE"},
    {kClaimDaysKey, "SPRAWDZ_WYNIKI_CLAIM_DAYS"},
};

// The placeholders lie under the reserved .invalid domain, so nothing leaves the machine until the
// user sets real addresses; the bets folder's default depends on the desktop and is made by BetsFolder.
QString DefaultValue(const QString& key)
{
    if (key == QLatin1String(kOperatorUrlKey))
        return QStringLiteral("https://operator.invalid");
    if (key == QLatin1String(kSiteUrlKey))
        return QStringLiteral("https://statystyki.invalid");
    if (key == QLatin1String(kTimeoutKey))
        return QStringLiteral("30000");
    if (key == QLatin1String(kClaimDaysKey))
        return QStringLiteral("60");
    return QString();
}

// The key's value in an INI file; null when the file or the key is missing, empty (not null) when the
// key is there with nothing after "=".
QString FromFile(const QString& path, const QString& key)
{
    if (!QFileInfo(path).isFile())
        return QString();
    // Read only: a QSettings that is never given a value writes nothing back, not even a lock file.
    const QSettings file(path, QSettings::IniFormat);
    if (!file.contains(key))
        return QString();
    const QVariant value = file.value(key);
    if (value.toString().trimmed().isEmpty() && value.typeId() != QMetaType::QStringList)
        return QStringLiteral("");
    // QSettings reads an unquoted value with commas as a list; a setting is one text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',').trimmed();
    return value.toString().trimmed();
}

QString ConfigFile(const QString& folder)
{
    return QDir(folder).filePath(kSettingsPath);
}
} // namespace

QString Setting::origin() const
{
    switch (source) {
    case Source::Environment:
        return QStringLiteral("zmiennej środowiskowej %1").arg(variable);
    case Source::UserFile:
    case Source::SystemFile:
        return QStringLiteral("pliku %1 (klucz %2)").arg(QDir::toNativeSeparators(file), key);
    case Source::Default:
        break;
    }
    return QStringLiteral("ustawieniach domyślnych");
}

QString UserSettingsFile()
{
    return ConfigFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QStringList SystemSettingsFiles()
{
    // The first of the standard locations is the user's own folder.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.removeAll(user);
    QStringList files;
    for (const QString& folder : folders)
        files.append(ConfigFile(folder));
    return files;
}

namespace {
Setting Read(const QString& key, bool emptyCounts)
{
    const auto known = std::find_if(std::begin(kKeys), std::end(kKeys),
                                    [&](const KnownKey& k) { return key == QLatin1String(k.key); });
    if (known == std::end(kKeys))
        throw SettingsError(QStringLiteral("Nieznane ustawienie „%1”").arg(key));

    Setting setting;
    setting.key = key;
    setting.variable = QString::fromLatin1(known->variable);

    setting.value = qEnvironmentVariable(known->variable).trimmed();
    if (!setting.value.isEmpty() || (emptyCounts && qEnvironmentVariableIsSet(known->variable))) {
        setting.source = Setting::Source::Environment;
        return setting;
    }
    const QString user = UserSettingsFile();
    setting.value = FromFile(user, key);
    if (!setting.value.isEmpty() || (emptyCounts && !setting.value.isNull())) {
        setting.source = Setting::Source::UserFile;
        setting.file = user;
        return setting;
    }
    for (const QString& system : SystemSettingsFiles()) {
        setting.value = FromFile(system, key);
        if (!setting.value.isEmpty() || (emptyCounts && !setting.value.isNull())) {
            setting.source = Setting::Source::SystemFile;
            setting.file = system;
            return setting;
        }
    }
    setting.value = DefaultValue(key);
    setting.source = Setting::Source::Default;
    return setting;
}
} // namespace

Setting ReadSetting(const QString& key)
{
    return Read(key, false);
}

Setting ReadSettingOrEmpty(const QString& key)
{
    return Read(key, true);
}

namespace {
// A setting that is a whole number above zero; `what` opens the message ("Nieprawidłowy czas oczekiwania"),
// `unit` is what the number counts ("milisekund").
int PositiveSetting(const char* key, const char16_t* what, const char16_t* unit)
{
    const Setting setting = ReadSetting(QString::fromLatin1(key));
    bool ok = false;
    const int value = setting.value.toInt(&ok);
    if (!ok || value <= 0)
        throw SettingsError(
            QStringLiteral("%1 „%2” w %3: wymagana jest liczba %4 większa od zera")
                .arg(QString::fromUtf16(what), setting.value, setting.origin(), QString::fromUtf16(unit)));
    return value;
}
} // namespace

int RequestTimeoutMs()
{
    return PositiveSetting(kTimeoutKey, u"Nieprawidłowy czas oczekiwania", u"milisekund");
}

int ClaimDays()
{
    return PositiveSetting(kClaimDaysKey, u"Nieprawidłowa liczba dni na odbiór wygranej", u"dni");
}

QString BetsFolder()
{
    const Setting setting = ReadSetting(QString::fromLatin1(kBetsFolderKey));
    if (setting.isDefault()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return documents.isEmpty() ? QString() : QDir(documents).filePath(QStringLiteral("Lotto"));
    }
    QString folder = setting.value;
    if (folder == u'~' || folder.startsWith(QLatin1String("~/")))
        folder = QDir::homePath() + folder.mid(1);
    if (QDir::isRelativePath(folder))
        throw SettingsError(
            QStringLiteral(
                "Nieprawidłowy folder z zakładami „%1” w %2: wymagana jest pełna ścieżka (albo ~/…)")
                .arg(setting.value, setting.origin()));
    return QDir::cleanPath(folder);
}

QString FindDefaultBetsFile(const QString& fileName)
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString folder = BetsFolder();
    if (!folder.isEmpty()) {
        const QString own = QDir(folder).filePath(fileName);
        if (QFileInfo(own).isFile())
            return own;
    }
    return beside;
}
