// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/CommandLine.h"

#include "core/base/Settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

namespace {
// Unlike the other Print helpers, this one flushes at once, so the text is out before the status
// is returned.
void Print(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QString VersionText()
{
    // SW_VERSION is pasted into the literal at compile time, so the build must define it as a
    // string literal.
    return QStringLiteral("sprawdz-wyniki " SW_VERSION "\n");
}

QString UsageText()
{
    // Each system settings file gets its own indented, newline-terminated line. That is why %2 in
    // the text is not followed by a line break.
    QStringList system;
    for (const QString& file : SystemSettingsFiles())
        system.append(QStringLiteral("  ") + Shown(file) + u'\n');
    // An empty documents location switches the default bets folder to a worded description instead
    // of a path.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QStringLiteral(
               "Użycie: sprawdz-wyniki [p | p2 | help]\n"
               "        sprawdz-wyniki --help | --version\n"
               "        sprawdz-wyniki --check GRA [--file PLIK] [--draw LISTA] [--format text|csv|json]\n"
               "                       [--all] [--quiet] [p | p2]\n"
               "\n"
               "Sprawdza zakłady z plików tekstowych z ostatnimi losowaniami gier Mini Lotto, Lotto,\n"
               "Lotto Plus, Ekstra Pensja, Ekstra Premia, Euro Jackpot i Multi Multi.\n"
               "\n"
               "Parametry (liczy się tylko pierwszy):\n"
               "  p          wyniki, kumulacje i wygrane ze strony ze statystykami, bez serwisu operatora\n"
               "  p2         jak p, ale tabelę wygranych Multi Multi bierze z serwisu operatora\n"
               "  help       okno z opisem parametrów\n"
               "  --help     ten tekst\n"
               "  --version  wersja programu\n"
               "  --check    sprawdzenie bez okna; opis: sprawdz-wyniki --check --help\n"
               "  --import-draws, --draws  archiwum losowań; opis: sprawdz-wyniki --draws --help\n"
               "\n"
               "Ustawienia: plik INI użytkownika\n"
               "  %1\n"
               "a po nim systemowy\n"
               "%2"
               "z kluczami na początku pliku, bez sekcji:\n"
               "  operator_url=https://…  adres serwisu operatora\n"
               "  site_url=https://…      adres strony ze statystykami\n"
               "  timeout_ms=30000        czas oczekiwania na odpowiedź w milisekundach\n"
               "  bets_folder=~/…         folder z plikami zakładów (domyślnie %3)\n"
               "  archive=~/…             archiwum losowań (domyślnie %4; puste: wyłączone)\n"
               "Zmienne środowiskowe mają pierwszeństwo przed plikami: SPRAWDZ_WYNIKI_OPERATOR_URL,\n"
               "SPRAWDZ_WYNIKI_SITE_URL, SPRAWDZ_WYNIKI_TIMEOUT_MS, SPRAWDZ_WYNIKI_BETS_FOLDER,\n"
               "SPRAWDZ_WYNIKI_ARCHIVE.\n"
               "Adres musi zaczynać się od https:// (http:// tylko dla tego komputera).\n"
               "\n"
               "Pliki z zakładami: mini.txt, lotto.txt (Lotto i Lotto Plus), pensja.txt (Ekstra Pensja\n"
               "i Ekstra Premia), jack.txt, multi.txt. Przycisk gry szuka swojego pliku najpierw obok\n"
               "programu, potem w folderze z zakładami. Inny plik otworzysz przyciskiem „Z pliku”.\n")
        .arg(Shown(UserSettingsFile()), system.join(QString()),
             documents.isEmpty() ? QStringLiteral("Lotto w folderze dokumentów")
                                 : Shown(QDir(documents).filePath(QStringLiteral("Lotto"))),
             Shown(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                       .filePath(QStringLiteral("sprawdz-wyniki/losowania.sqlite"))));
}

// Knows only --help and --version. parse() is used instead of process(), so unknown options and
// words are neither errors nor a reason to exit. QCommandLineParser skips the first argument as
// the program name. When both options are given, --help wins.
std::optional<int> RunInfoOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({help, version});
    // Other options and words are not an error here: they keep their own meaning (or none) in the window.
    parser.parse(arguments);
    if (parser.isSet(help)) {
        Print(UsageText());
        return 0;
    }
    if (parser.isSet(version)) {
        Print(VersionText());
        return 0;
    }
    return std::nullopt;
}
