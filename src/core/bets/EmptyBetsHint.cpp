#include "core/bets/EmptyBetsHint.h"

#include <QDir>

namespace {
// The coupon of the lists' context menu writes bets without an editor: a new file when there is
// none, a bet added to the checked one.
QString CouponLine(bool fileExists)
{
    return QStringLiteral("\n\nZakład dodasz bez edytora: prawy przycisk myszy na liście → %1")
        .arg(fileExists ? QStringLiteral("„Dodaj zakład…”") : QStringLiteral("„Nowy plik zakładów…”"));
}

QString HowToWrite(const GameInfo& game)
{
    return QStringLiteral("jeden zakład w wierszu, liczby oddzielone przecinkami, np. ") + ExampleBet(game) +
           u'.';
}
} // namespace

QString ExampleBet(const GameInfo& game)
{
    // A draw of the game is a bet of it too (the Ekstra games' extra number and Euro Jackpot's Euro
    // numbers stand last in both); Multi Multi draws twenty and a bet has at most ten.
    QStringList numbers = game.rules.exampleDraw.toString().split(u',');
    if (game.isMultiMulti())
        numbers = numbers.first(std::min<qsizetype>(numbers.size(), game.rules.mostMains));
    return numbers.join(u',');
}

QString MissingBetsFileHint(const GameInfo& game, const QString& path, const BetsFileSearch& search)
{
    const QString name = game.defaultFile.toString();
    const QString beside = QDir(search.programFolder).filePath(name);
    if (search.programFolder.isEmpty() || QDir::cleanPath(path) != QDir::cleanPath(beside))
        return QStringLiteral("Brak pliku %1.").arg(path) + CouponLine(false);
    QString hint = QStringLiteral("Brak pliku %1.\n").arg(name);
    if (search.betsFolder.isEmpty())
        return hint +
               QStringLiteral("Program szukał go obok programu: %1\n\nZapisz swoje zakłady w tym pliku: ")
                   .arg(beside) +
               HowToWrite(game) + CouponLine(false);
    const QString own = QDir(search.betsFolder).filePath(name);
    hint += QStringLiteral("Program szukał go:\n1. obok programu: %1\n2. w folderze z zakładami: %2\n\n")
                .arg(beside, own);
    hint += QStringLiteral("Zapisz swoje zakłady w pliku %1").arg(own);
    if (!search.betsFolderExists)
        hint += QStringLiteral(" (najpierw utwórz folder %1)").arg(search.betsFolder);
    return hint + QStringLiteral(": ") + HowToWrite(game) + CouponLine(false);
}

QString NoBetsHint(const GameInfo& game, const QString& path)
{
    return QStringLiteral(
               "W pliku %1 nie ma zakładów: zakładem jest wiersz, który zaczyna się cyfrą, np. %2.\n"
               "Wiersze, które zaczynają się czymś innym (spacją, literą, znakiem #), program pomija.")
               .arg(path, ExampleBet(game)) +
           CouponLine(true);
}
