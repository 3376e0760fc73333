// SPDX-License-Identifier: GPL-3.0-or-later
// The settings (environment, the user's file, the system's file, the defaults), the bets folder the
// game buttons and "Z pliku" use, and the hint the fetch-failure box gives when a setting is missing.
// Every case runs in temporary folders of its own: XDG_CONFIG_HOME, XDG_CONFIG_DIRS, the documents
// folder (through user-dirs.dirs) and HOME never point at a real user's.
#include "ClosedAddress.h"
#include "GuiFixture.h"
#include "core/base/Errors.h"
#include "core/base/Settings.h"
#include "services/HttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <array>

namespace {
constexpr std::array<const char*, 4> kVariables = {"SPRAWDZ_WYNIKI_OPERATOR_URL", "SPRAWDZ_WYNIKI_SITE_URL",
                                                   "SPRAWDZ_WYNIKI_TIMEOUT_MS", "SPRAWDZ_WYNIKI_BETS_FOLDER"};

void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// A home of its own for one case: the settings files and the documents folder live under it, and
// the variables are put back as they were when it goes.
class Home
{
public:
    Home()
    {
        if (!m_dir.isValid())
            qFatal("no temporary folder");
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "HOME"})
            m_saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        for (const char* name : kVariables)
            m_saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("etc/xdg").toUtf8());
        qputenv("HOME", m_dir.path().toUtf8());
        // The documents folder under its Polish name, as xdg-user-dirs writes it for a Polish desktop.
        WriteFile(path("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n");
        for (const char* name : kVariables)
            qunsetenv(name);
    }
    ~Home()
    {
        for (const Saved& s : m_saved) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    QString path(const char* relative) const { return m_dir.filePath(QString::fromLatin1(relative)); }
    QString userFile() const { return path("config/sprawdz-wyniki/sprawdz-wyniki.conf"); }
    QString systemFile() const { return path("etc/xdg/sprawdz-wyniki/sprawdz-wyniki.conf"); }
    QString documentsLotto() const { return path("Dokumenty/Lotto"); }

private:
    struct Saved
    {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QTemporaryDir m_dir;
    QList<Saved> m_saved;
};

const QString kFailureText = QStringLiteral(
    "Wczytywane wyniki online, mogą obecnie nie być dostępne. Dzieje się tak krótko po losowaniu. Zamknij "
    "program, odczekaj kilka minut i spróbuj ponownie. W tym wypadku, pole na wylosowane liczby musi być "
    "puste ! W przypadku wpisania w pole wylosowanego zestawu liczb, muszą one być oddzielone przecinkiem. "
    "Dodatkowe\\Dodatkowa liczby muszą być dopisane na sam koniec, oddzielone przecinkiem.");
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Each key is taken from the first place that has it; the files are only read.
    // clang-format off
    void precedence_data()
    {
        QTest::addColumn<bool>("inEnvironment");
        QTest::addColumn<bool>("inUserFile");
        QTest::addColumn<bool>("inSystemFile");
        QTest::addColumn<int>("source");
        QTest::newRow("everywhere: environment") << true << true << true << int(Setting::Source::Environment);
        QTest::newRow("both files: user's") << false << true << true << int(Setting::Source::UserFile);
        QTest::newRow("system file only") << false << false << true << int(Setting::Source::SystemFile);
        QTest::newRow("nowhere: default") << false << false << false << int(Setting::Source::Default);
    }
    // clang-format on
    void precedence()
    {
        QFETCH(bool, inEnvironment);
        QFETCH(bool, inUserFile);
        QFETCH(bool, inSystemFile);
        QFETCH(int, source);
        Home home;
        const QStringList keys = {QString::fromLatin1(kOperatorUrlKey), QString::fromLatin1(kSiteUrlKey),
                                  QString::fromLatin1(kTimeoutKey), QString::fromLatin1(kBetsFolderKey)};
        const auto valueIn = [](const QString& key, const char* where) {
            return key == QLatin1String(kTimeoutKey) ? QString::number(qstrlen(where) * 1000)
                   : key == QLatin1String(kBetsFolderKey)
                       ? QStringLiteral("/zaklady/%1").arg(QLatin1String(where))
                       : QStringLiteral("https://%1.example").arg(QLatin1String(where));
        };
        QByteArray user = "# ustawienia gracza\n";
        QByteArray system;
        for (const QString& key : keys) {
            // An empty value counts as unset and gives way to the next place.
            user += key.toUtf8() + '=' + (inUserFile ? valueIn(key, "user").toUtf8() : QByteArray()) + '\n';
            if (inSystemFile)
                system += key.toUtf8() + '=' + valueIn(key, "system").toUtf8() + '\n';
        }
        WriteFile(home.userFile(), user);
        WriteFile(home.systemFile(), system + "[inna]\noperator_url=https://section.example\n");
        if (inEnvironment) {
            for (int i = 0; i < keys.size(); ++i)
                qputenv(kVariables[size_t(i)], valueIn(keys[i], "environment").toUtf8());
        }
        const QStringList before = FilesUnder(home.path(""));

        const char* where = source == int(Setting::Source::Environment) ? "environment"
                            : source == int(Setting::Source::UserFile)  ? "user"
                                                                        : "system";
        for (const QString& key : keys) {
            const Setting setting = ReadSetting(key);
            QCOMPARE(int(setting.source), source);
            if (source != int(Setting::Source::Default))
                QCOMPARE(setting.value, valueIn(key, where));
        }
        if (source == int(Setting::Source::Default)) {
            QCOMPARE(ReadSetting(QString::fromLatin1(kOperatorUrlKey)).value,
                     QStringLiteral("https://operator.invalid"));
            QCOMPARE(ReadSetting(QString::fromLatin1(kSiteUrlKey)).value,
                     QStringLiteral("https://statystyki.invalid"));
            QCOMPARE(RequestTimeoutMs(), 30000);
            QCOMPARE(BetsFolder(), home.documentsLotto());
        } else {
            QCOMPARE(RequestTimeoutMs(), int(qstrlen(where)) * 1000);
            QCOMPARE(BetsFolder(), valueIn(QString::fromLatin1(kBetsFolderKey), where));
        }
        QCOMPARE(FilesUnder(home.path("")), before);
    }

    // A value the program cannot use is refused with a message that names it and where it was set.
    // clang-format off
    void badValue_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        for (const char* where : {"environment", "user", "system"}) {
            const auto row = [&](const char* key, const char* value) {
                QTest::addRow("%s %s %s", where, key, value)
                    << QString::fromLatin1(where) << QString::fromLatin1(key) << QString::fromUtf8(value);
            };
            row(kOperatorUrlKey, "http://operator.example");
            row(kSiteUrlKey, "statystyki.example");
            row(kTimeoutKey, "pół minuty");
            row(kTimeoutKey, "-5");
            row(kBetsFolderKey, "Dokumenty/Lotto");
        }
    }
    // clang-format on
    void badValue()
    {
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QString, value);
        Home home;
        const Setting unset = ReadSetting(key);
        QString origin;
        if (where == QLatin1String("environment")) {
            qputenv(qPrintable(unset.variable), value.toUtf8());
            origin = unset.variable;
        } else {
            const QString file = where == QLatin1String("user") ? home.userFile() : home.systemFile();
            WriteFile(file, key.toUtf8() + '=' + value.toUtf8() + '\n');
            origin = file + QStringLiteral(" (klucz ") + key + u')';
        }

        QString message;
        try {
            if (key == QLatin1String(kOperatorUrlKey))
                ServiceAddress(OperatorServiceUrl(), QStringLiteral("/wyniki/?type=dl"));
            else if (key == QLatin1String(kSiteUrlKey))
                ServiceAddress(StatisticsSiteUrl(), QStringLiteral("/?ch=1"));
            else if (key == QLatin1String(kTimeoutKey))
                HttpClient::TimeoutMs();
            else
                BetsFolder();
        } catch (const AppError& e) {
            message = e.message();
        }
        QVERIFY2(message.contains(u'„' + value + u'”'), qPrintable(message));
        QVERIFY2(message.contains(origin), qPrintable(message));
    }

    // The game buttons look beside the program first, then in the bets folder: the setting when given,
    // else Lotto in the documents folder. With the file nowhere, the summary names the path beside the
    // program and counts no bets.
    // clang-format off
    void betsFolderSearch_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<QString>("setting"); // bets_folder in the user's file, relative to the home
        QTest::addColumn<bool>("inSetting");
        QTest::addColumn<bool>("inDocuments");
        QTest::addColumn<QString>("expected"); // relative to the home; empty: beside the program
        QTest::addColumn<int>("loaded");
        QTest::newRow("everywhere: beside the program") << true << "moje" << true << true << "" << 1;
        QTest::newRow("setting and documents: setting") << false << "moje" << true << true << "moje/lotto.txt" << 2;
        QTest::newRow("documents only") << false << "" << false << true << "Dokumenty/Lotto/lotto.txt" << 3;
        QTest::newRow("setting without the file") << false << "moje" << false << true << "" << 0;
        QTest::newRow("nowhere") << false << "" << false << false << "" << 0;
    }
    // clang-format on
    void betsFolderSearch()
    {
        QFETCH(bool, beside);
        QFETCH(QString, setting);
        QFETCH(bool, inSetting);
        QFETCH(bool, inDocuments);
        QFETCH(QString, expected);
        QFETCH(int, loaded);
        Home home;
        // This test program has a folder of its own, so the file beside it meets no other test.
        const QString besidePath =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lotto.txt"));
        QVERIFY(!QFile::exists(besidePath));
        if (beside)
            WriteFile(besidePath, "1,2,3,4,5,6\n");
        const auto removeBeside = qScopeGuard([&] { QFile::remove(besidePath); });
        if (!setting.isEmpty())
            WriteFile(home.userFile(), "bets_folder=~/" + setting.toUtf8() + '\n');
        if (inSetting)
            WriteFile(home.path(qPrintable(setting + QStringLiteral("/lotto.txt"))),
                      "1,2,3,4,5,6\n7,8,9,10,11,12\n");
        if (inDocuments)
            WriteFile(home.path("Dokumenty/Lotto/lotto.txt"), "1,2,3,4,5,6\n1,2,3,4,5,7\n1,2,3,4,5,8\n");
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", ClosedAddress());
        GuiFixture f;

        QTest::mouseClick(GuiFixture::find<QPushButton>(Form1, "Button2"), Qt::LeftButton);
        const QString path = expected.isEmpty() ? besidePath : home.path(qPrintable(expected));
        QCOMPARE(Form1->Label1->text(),
                 QStringLiteral("Wczytanych zestawów Lotto: %1\n%2").arg(loaded).arg(path));
    }

    // "Z pliku" opens its dialog in the bets folder, or in the nearest folder above it while it does
    // not exist yet; a bad bets_folder is reported instead of a dialog somewhere else.
    // clang-format off
    void dialogFolder_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("made");     // folder made under the home
        QTest::addColumn<QString>("expected"); // relative to the home; empty: no dialog
        QTest::newRow("documents' Lotto") << QByteArray() << "Dokumenty/Lotto" << "Dokumenty/Lotto";
        QTest::newRow("Lotto not made yet") << QByteArray() << "Dokumenty" << "Dokumenty";
        QTest::newRow("setting") << QByteArray("bets_folder=~/moje/zaklady\n") << "moje/zaklady" << "moje/zaklady";
        QTest::newRow("bad setting") << QByteArray("bets_folder=moje\n") << "moje" << "";
    }
    // clang-format on
    void dialogFolder()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, made);
        QFETCH(QString, expected);
        Home home;
        QVERIFY(QDir().mkpath(home.path(qPrintable(made))));
        if (!settings.isEmpty())
            WriteFile(home.userFile(), settings);
        GuiFixture f;

        Form1->PopupMenu1->findChild<QAction*>(QStringLiteral("Lotto1"))->trigger();
        if (expected.isEmpty()) {
            QCOMPARE(f.platform.dialogFolders, QStringList());
            QCOMPARE(f.platform.boxes.size(), 1);
            QVERIFY2(
                f.platform.boxes[0].text.contains(home.userFile() + QStringLiteral(" (klucz bets_folder)")),
                qPrintable(f.platform.boxes[0].text));
        } else {
            QCOMPARE(f.platform.dialogFolders, QStringList{home.path(qPrintable(expected))});
        }
    }

    // The fetch-failure box adds one line only when the request could not be sent for a setting:
    // the address still the placeholder (no request leaves the machine) or unusable. With a real
    // address that does not answer it is exactly the described box.
    // clang-format off
    void fetchFailureHint_data()
    {
        QTest::addColumn<QByteArray>("userFile");
        QTest::addColumn<bool>("realAddress");
        QTest::addColumn<QString>("hint"); // %1: the user's settings file
        QTest::newRow("placeholder") << QByteArray() << false
            << "Nie ustawiono adresu serwisu operatora: wpisz operator_url=https://… w pliku %1.";
        QTest::newRow("bad address in the file") << QByteArray("operator_url=http://operator.example\n") << false
            << "Nieprawidłowy adres usługi „http://operator.example” w pliku %1 (klucz operator_url): "
               "wymagany jest "
               "adres https://";
        QTest::newRow("bad timeout in the file") << QByteArray("timeout_ms=0\n") << true
            << "Nieprawidłowy czas oczekiwania „0” w pliku %1 (klucz timeout_ms): "
               "wymagana jest liczba milisekund większa od zera";
        QTest::newRow("real address, service down") << QByteArray() << true << "";
    }
    // clang-format on
    void fetchFailureHint()
    {
        QFETCH(QByteArray, userFile);
        QFETCH(bool, realAddress);
        QFETCH(QString, hint);
        Home home;
        if (!userFile.isEmpty())
            WriteFile(home.userFile(), userFile);
        // The fixture puts a closed local address into a variable that is unset, never into an empty one.
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", realAddress ? ClosedAddress() : QByteArray());
        GuiFixture f;

        QTest::mouseClick(GuiFixture::find<QPushButton>(Form1, "Button2"), Qt::LeftButton);
        QCOMPARE(f.platform.boxes.size(), 1);
        QCOMPARE(f.platform.boxes[0].caption, QStringLiteral("Coś poszło nie tak !"));
        QCOMPARE(f.platform.boxes[0].text,
                 hint.isEmpty() ? kFailureText
                                : kFailureText + QStringLiteral("\n\n") + hint.arg(home.userFile()));
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
