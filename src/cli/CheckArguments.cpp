/*
 * Turns the command-line words after the program name into check options. Each option is read as
 * two words or joined with '=', and repeats, unknown words and missing values throw UsageError;
 * the options are checked against each other once every word is read. Game names may be the
 * player's short names or the table's codes, in any letter case. Draw dates go through the draw
 * archive's parser and must be real days.
 */
#include "cli/CheckArguments.h"

#include "core/draws/DrawArchive.h"

#include <array>
#include <utility>

namespace {
const QString kCheck = QStringLiteral("--check");

// The names a player types for the games, beside their codes.
constexpr std::array<std::pair<QStringView, QStringView>, 7> kGameNames{{
    {u"mini", kMiniLotto},
    {u"lotto", kLotto},
    {u"plus", kLottoPlus},
    {u"pensja", kEkstraPensja},
    {u"premia", kEkstraPremia},
    {u"euro", kEuroJackpot},
    {u"multi", kMultiMulti},
}};

// An option written as "--name" or "--name=value": the name, and the value when it was joined.
struct OptionWord
{
    QString name;
    std::optional<QString> joined;
};

OptionWord SplitOption(const QString& word)
{
    // Only words that start with "--" and hold an '=' are split, at the first '=':
    // "--file=a=b.txt" gives "--file" and "a=b.txt", "--file=" gives an empty joined value, while
    // "p=1" stays whole as a name.
    const qsizetype eq = word.indexOf(u'=');
    if (!word.startsWith(QLatin1String("--")) || eq < 0)
        return {word, std::nullopt};
    return {word.left(eq), word.mid(eq + 1)};
}
} // namespace

const GameInfo* GameByName(const QString& text)
{
    // Lower-casing first lets "EURO" and "EJ" both find Euro Jackpot; an unknown word ends as
    // nullptr from FindGame.
    const QString name = text.toLower();
    for (const auto& [shortName, code] : kGameNames)
        if (name == shortName)
            return FindGame(code);
    return FindGame(name);
}

QDate ParseDrawDateArgument(const QString& option, const QString& text)
{
    const std::optional<QDate> date = ParseDrawDate(text);
    // The message quotes the text together with the option's name, so it tells which option held
    // the bad date.
    if (!date)
        throw UsageError(
            QStringLiteral("Błędna data „%1” po %2: podaj istniejący dzień jako RRRR-MM-DD, np. 2026-12-15")
                .arg(text, option));
    return *date;
}

bool IsCommandLineCheck(const QStringList& arguments)
{
    // The word may stand anywhere, so "x --check=mini" counts as a check even though parsing later
    // refuses x; "--checkout" does not count.
    for (const QString& word : arguments)
        if (word == kCheck || word.startsWith(kCheck + u'='))
            return true;
    return false;
}

CheckOptions ParseCheckArguments(const QStringList& arguments)
{
    CheckOptions options;
    bool haveFile = false;
    bool haveFormat = false;
    QString siteWord;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const OptionWord word = SplitOption(arguments[i]);
        // A joined value is taken even when empty; otherwise the next word is consumed whatever it
        // is, so in "--file --all" the word "--all" becomes the file name and is never read as an
        // option.
        const auto value = [&]() -> QString {
            if (word.joined)
                return *word.joined;
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("Brak wartości po %1").arg(word.name));
            return arguments[++i];
        };
        // given says whether the option was already set; the error names the option as written,
        // without anything after '='.
        const auto once = [&](bool given) {
            if (given)
                throw UsageError(QStringLiteral("%1 podano więcej niż raz").arg(word.name));
        };
        // Flags take no value, so "--all=yes" is refused, and a second "--all" fails through once.
        const auto flag = [&](bool& target) {
            if (word.joined)
                throw UsageError(QStringLiteral("%1 nie przyjmuje wartości").arg(word.name));
            once(target);
            target = true;
        };

        if (word.name == kCheck) {
            // A game set by an earlier --check refuses this one, but "--check help" sets no game,
            // so a later --check is still accepted.
            once(options.game != nullptr);
            const QString name = value();
            // "--check --help" asks for the check's usage, which the program's --help points to.
            if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
                name == QLatin1String("help")) {
                options.help = true;
                continue;
            }
            options.game = GameByName(name);
            if (!options.game)
                throw UsageError(QStringLiteral("Nieznana gra „%1”").arg(name));
        } else if (word.name == QLatin1String("--file")) {
            once(haveFile);
            haveFile = true;
            options.file = value();
            // An empty name can only come from "--file=" or an empty word, and it is refused here,
            // before any file is opened.
            if (options.file.isEmpty())
                throw UsageError(QStringLiteral("Pusta nazwa pliku po --file"));
        } else if (word.name == QLatin1String("--draw")) {
            // The draw text is stored unchecked; being present, not being non-empty, marks it as
            // given, so "--draw=" counts and a second --draw is refused.
            once(options.draw.has_value());
            options.draw = value();
        } else if (word.name == QLatin1String("--draw-date")) {
            // A valid date marks the option as given; ParseDrawDateArgument throws rather than
            // returning an invalid date, so a second --draw-date is always caught.
            once(options.drawDate.isValid());
            options.drawDate = ParseDrawDateArgument(word.name, value());
        } else if (word.name == QLatin1String("--format")) {
            once(haveFormat);
            haveFormat = true;
            const QString format = value();
            // Compared without regard to case, so "CSV" and "Json" are accepted; without --format
            // the value CheckOptions starts with stands.
            if (format.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
                options.format = CheckOptions::Format::Text;
            else if (format.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
                options.format = CheckOptions::Format::Csv;
            else if (format.compare(QLatin1String("json"), Qt::CaseInsensitive) == 0)
                options.format = CheckOptions::Format::Json;
            else
                throw UsageError(QStringLiteral("Nieznany format „%1” (text, csv albo json)").arg(format));
        } else if (word.name == QLatin1String("--all")) {
            flag(options.all);
        } else if (word.name == QLatin1String("--quiet")) {
            flag(options.quiet);
        } else if (word.name == QLatin1String("--help") || word.name == QLatin1String("-h") ||
                   word.name == QLatin1String("help")) {
            // Help may be given more than once, and a joined value such as "--help=x" is ignored.
            options.help = true;
        } else if (word.name == QLatin1String("p") || word.name == QLatin1String("p2")) {
            // p and p2 are bare words, not options; any second one, even the same word again, is
            // refused.
            if (!siteWord.isEmpty())
                throw UsageError(QStringLiteral("Podaj tylko jedno z p i p2"));
            siteWord = word.name;
            options.useStatisticsSite = true;
            // Only p sets noOperatorService; p2 turns on the statistics site and leaves that field
            // false.
            options.noOperatorService = word.name == QLatin1String("p");
        } else if (word.name.startsWith(u'-')) {
            throw UsageError(QStringLiteral("Nieznana opcja „%1”").arg(word.name));
        } else {
            throw UsageError(QStringLiteral("Nieoczekiwany argument „%1”").arg(word.name));
        }
    }
    // Help excuses a missing game, so "--help" alone parses; otherwise a game is required, which
    // also catches words given without any --check.
    if (!options.help && !options.game)
        throw UsageError(QStringLiteral("Brak gry po --check"));
    // The date only labels a typed draw, so --draw-date without --draw is refused.
    if (options.drawDate.isValid() && !options.draw)
        throw UsageError(QStringLiteral("--draw-date podaje datę losowania z --draw: podaj też --draw"));
    return options;
}

QString CheckUsage()
{
    // The names listed here are the ones the parser accepts: the seven short game names, the seven
    // codes and each option handled above.
    return QStringLiteral(
        "Użycie: sprawdz-wyniki --check GRA [--file PLIK] [--draw LICZBY] [--format text|csv|json]\n"
        "                       [--draw-date DATA] [--all] [--quiet] [p | p2]\n"
        "\n"
        "Sprawdza plik z zakładami bez otwierania okna i wypisuje wygrane zakłady z ich wygranymi\n"
        "oraz zakłady nieprawidłowe z powodem.\n"
        "\n"
        "  GRA              mini, lotto, plus, pensja, premia, euro, multi\n"
        "                   (albo kod gry: el, dl, lp, ep, epep, ej, ml)\n"
        "  --file PLIK      plik z zakładami; bez tej opcji domyślny plik gry, jak dla jej przycisku\n"
        "  --draw LICZBY    wylosowane liczby oddzielone przecinkami, liczby dodatkowe na końcu;\n"
        "                   wyniki losowania nie są wtedy pobierane\n"
        "  --draw-date DATA data losowania z --draw (RRRR-MM-DD); zapisuje je w archiwum losowań\n"
        "  --format FORMAT  text (domyślnie), csv albo json\n"
        "  --all            wypisuje wszystkie zakłady, nie tylko wygrane\n"
        "  --quiet          nic nie wypisuje, ustawia tylko kod wyjścia\n"
        "  p, p2            wyniki i wygrane ze strony statystyk, jak w oknie programu\n"
        "\n"
        "Kod wyjścia: 0 – co najmniej jeden prawidłowy zakład wygrał, 1 – żaden nie wygrał, 2 – błąd.\n");
}
