#pragma once

#include "core/base/Errors.h"
#include "core/base/Games.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What `sprawdz-wyniki --check GAME ...` asks for. The words "p" and "p2" keep the meaning they have
// for the window: "p" takes draws and prizes from the statistics site only, "p2" takes them from the
// site but the Multi Multi prize tables still from the operator's service.
struct CheckOptions
{
    enum class Format
    {
        Text,
        Csv,
        Json
    };
    const GameInfo* game = nullptr;
    QString file;                // empty: the game's default bets file
    std::optional<QString> draw; // a draw list given on the command line: nothing is fetched for it
    QDate drawDate;              // --draw-date: the typed draw's date, which records it in the archive
    Format format = Format::Text;
    bool all = false;   // every bet, not only the winning ones
    bool quiet = false; // no output at all, only the exit status
    bool help = false;  // print the usage to standard output and stop
    bool noOperatorService = false;
    bool useStatisticsSite = false;
};

// A command line that cannot be carried out as given; the message says why, in Polish.
class UsageError : public AppError
{
public:
    using AppError::AppError;
};

// True when the arguments (without the program's name) ask for a check without a window.
bool IsCommandLineCheck(const QStringList& arguments);

// Reads the arguments after the program's name. Options take their value as the next argument or
// after "=" ("--format json", "--format=json"). Game names and option values are read without
// regard to case. Throws UsageError for anything it cannot use.
CheckOptions ParseCheckArguments(const QStringList& arguments);

// A game as the player names it ("lotto", "Multi") or by its code ("dl"); nullptr for neither.
const GameInfo* GameByName(const QString& text);

// The value of a date option (--draw-date, --since, --until): "2026-12-15" or "15.12.2026", a day that
// exists. Throws UsageError naming the option otherwise.
QDate ParseDrawDateArgument(const QString& option, const QString& text);

// The usage text, Polish, ending with a line break.
QString CheckUsage();
