/*
 * Writes a check's facts as text, CSV or JSON to a C stream while the check produces them, so no
 * bet is kept for the output. Each writer gets `begin` with the draw, `bet` for each listed row,
 * then `end` with the summary. Under --check all, `beginGames` comes before the first game and
 * `endGames` after the last; only the JSON and text writers add output there. The CSV writer
 * prints its header once across all games, and the JSON writer wraps the games in a "games" array
 * only after `beginGames`. Shared helpers format number lists, dates, JSON strings and CSV fields.
 */
#include "cli/CheckReport.h"

namespace {
// Output goes through the C stream's buffer, in UTF-8.
void Write(FILE* out, QStringView text)
{
    // Only the UTF-8 bytes are written: no line end and no flush is added here, so every caller
    // supplies its own line breaks.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
}

// Joins the numbers in the vector's order, with the separator only between them, so an empty
// vector gives an empty text; {3, 9, 17} with ", " gives "3, 9, 17".
QString NumberList(const std::vector<int>& numbers, QStringView separator)
{
    QString text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += separator;
        text += QString::number(numbers[i]);
    }
    return text;
}

// The draw as a draw list: main numbers first, extra numbers last (Multi Multi's Plus number is one
// of its twenty and is not repeated).
QString DrawList(const ReportDraw& draw)
{
    // Copied so the draw's own vectors stay untouched when extras are appended; numbers {5, 13,
    // 22, 28, 34} and extras {3} give "5,13,22,28,34,3".
    std::vector<int> all = draw.numbers;
    if (!draw.game->isMultiMulti())
        all.insert(all.end(), draw.extras.begin(), draw.extras.end());
    // No space after the comma; the result always holds commas once there are two values, so
    // CsvField quotes it as one cell.
    return NumberList(all, u",");
}

QString DayText(QDate date)
{
    // Day first, for the text report only; the CSV and JSON forms use IsoDate.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString IsoDate(QDate date)
{
    // A null date gives an empty text, so the CSV cell stays empty and JSON gets "" rather than a
    // text for an invalid date.
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// A sum of prizes as JSON: the counts, the total and the line a player reads.
QString TotalJson(const PrizeTotal& total)
{
    // `total_grosze` is the exact integer sum, `total` the same sum formatted for reading; amounts
    // that are unknown or not money are only counted, not added.
    return QStringLiteral("{\"wins\": %1, \"total_grosze\": %2, \"total\": ")
               .arg(total.won)
               .arg(total.grosze) +
           JsonString(FormatGrosze(total.grosze)) +
           QStringLiteral(", \"unknown_amounts\": %1, \"other_amounts\": %2, \"text\": ")
               .arg(total.unknown)
               .arg(total.notPlain) +
           JsonString(PrizeSummaryText(total)) + u'}';
}

// Human-readable lines. The game's name is kept from `begin` because `end` receives only the
// summary.
class TextWriter : public ReportWriter
{
public:
    explicit TextWriter(FILE* out) : m_out(out) {}
    void begin(const ReportDraw& draw) override
    {
        m_game = draw.game->displayName.toString();
        Write(m_out, m_game + QStringLiteral(", losowanie: ") + DrawText(draw) + QStringLiteral("\nPlik: ") +
                         draw.file + u'\n');
    }
    void bet(const ReportBet& bet) override
    {
        QString line = QStringLiteral("wiersz %1: ").arg(bet.line);
        line += bet.bet;
        line += QStringLiteral(" – wynik ") + bet.result;
        // A reason for an invalid bet is shown instead of a prize, even if `win` were set.
        if (!bet.problem.isEmpty())
            line += QStringLiteral(" – zakład nieprawidłowy: ") + bet.problem;
        else if (bet.win)
            line += QStringLiteral(" – wygrana ") + bet.tier + QStringLiteral(": ") + bet.amount;
        // A row of an archived draw names it; a win on a dated draw says by when to claim it.
        QString when;
        // A non-empty `drawList` marks a row for an archived draw rather than the report's own
        // draw.
        if (!bet.drawList.isEmpty())
            when = QStringLiteral("losowanie z ") + DayText(bet.drawDate);
        // The claim text is joined with ", " after the draw's date when both are present, so a win
        // on an archived draw reads "losowanie z …, odbierz do …".
        if (bet.win && !bet.claim.isEmpty())
            when += (when.isEmpty() ? QString() : QStringLiteral(", ")) + bet.claim;
        if (!when.isEmpty())
            line += QStringLiteral(" – ") + when;
        Write(m_out, line + u'\n');
    }
    void end(const ReportSummary& summary) override
    {
        QString text = QStringLiteral("Wczytanych zestawów %1: %2. ").arg(m_game).arg(summary.bets) +
                       summary.text + u'\n';
        for (const ReportDrawSummary& draw : summary.archived)
            text += QStringLiteral("Losowanie z %1: ").arg(DayText(draw.date)) +
                    PrizeSummaryText(draw.total) + u'\n';
        // The line for all draws appears only when archived draws were covered; otherwise it would
        // repeat the summary line above.
        if (!summary.archived.empty())
            text += QStringLiteral("We wszystkich losowaniach: ") + PrizeSummaryText(summary.all) + u'\n';
        Write(m_out, text);
    }
    void endGames(const ReportGamesSummary& games) override
    {
        QString text;
        // Missing default files are listed before the overall total across all games.
        for (const QString& missing : games.missing)
            text += QStringLiteral("Brak pliku z zestawami: ") + missing + u'\n';
        text += QStringLiteral("Wszystkie gry: ") + PrizeSummaryText(games.all) + u'\n';
        Write(m_out, text);
    }

private:
    FILE* m_out;
    QString m_game;
};

// One row per bet with a fixed set of sixteen columns. The game code and draw list are quoted once
// per game in `begin` and reused for every row.
class CsvWriter : public ReportWriter
{
public:
    explicit CsvWriter(FILE* out) : m_out(out) {}
    void begin(const ReportDraw& draw) override
    {
        m_code = CsvField(draw.game->code);
        m_draw = CsvField(DrawList(draw));
        // One header for all the games of --check all.
        if (!m_headerWritten)
            Write(m_out, QStringLiteral("game,draw,line,bet,note,result,hits,size,extra_hits,win,tier,amount_"
                                        "grosze,amount,invalid,draw_date,claim_until\r\n"));
        // Set after the check, so a second `begin` under --check all adds rows under the first
        // header.
        m_headerWritten = true;
    }
    void bet(const ReportBet& bet) override
    {
        // An archived draw's row carries its own list; other rows reuse the draw list from
        // `begin`.
        QString row = m_code + u',' + (bet.drawList.isEmpty() ? m_draw : CsvField(bet.drawList)) + u',';
        row += QString::number(bet.line) + u',' + CsvField(bet.bet) + u',' + CsvField(bet.note) + u',' +
               CsvField(bet.result) + u',';
        row += QString::number(bet.score.hits) + u',' + QString::number(bet.score.size) + u',' +
               QString::number(bet.score.extraHits) + u',' + (bet.win ? u'1' : u'0') + u',';
        // `amount_grosze` stays empty unless the prize is a known plain sum, while `amount` still
        // holds the shown text such as "kwota nieznana".
        row += CsvField(bet.tier) + u',' + (bet.grosze ? QString::number(*bet.grosze) : QString()) + u',' +
               CsvField(bet.amount) + u',' + CsvField(bet.problem) + u',' + IsoDate(bet.drawDate) + u',' +
               IsoDate(bet.claimUntil) + QStringLiteral("\r\n");
        Write(m_out, row);
    }
    // CSV gets no summary row, so every line after the header has the same columns.
    void end(const ReportSummary&) override {}

private:
    FILE* m_out;
    QString m_code;
    QString m_draw;
    bool m_headerWritten = false;
};

// `m_first` decides the comma before each bet object; `m_games` decides the comma between game
// objects.
class JsonWriter : public ReportWriter
{
public:
    explicit JsonWriter(FILE* out) : m_out(out) {}
    void begin(const ReportDraw& draw) override
    {
        m_first = true;
        // With `m_games` at -1 (one game) there is never a comma and no counting. After
        // `beginGames` sets 0, the first `begin` adds no comma and makes it 1; each later `begin`
        // prefixes ",\n".
        QString text = m_games > 0 ? QStringLiteral(",\n") : QString();
        if (m_games >= 0)
            ++m_games;
        text += QStringLiteral("{\n  \"game\": {\"code\": ") + JsonString(draw.game->code) +
                QStringLiteral(", \"name\": ") + JsonString(draw.game->displayName) + QStringLiteral("},\n");
        text += QStringLiteral("  \"draw\": {\"numbers\": [") + NumberList(draw.numbers, u", ") +
                QStringLiteral("], \"extra\": [") + NumberList(draw.extras, u", ") +
                QStringLiteral("], \"source\": ") + JsonString(draw.source) + QStringLiteral(", \"date\": ") +
                JsonString(IsoDate(draw.date)) + QStringLiteral("},\n");
        text += QStringLiteral("  \"file\": ") + JsonString(draw.file) + QStringLiteral(",\n  \"bets\": [");
        Write(m_out, text);
    }
    void bet(const ReportBet& bet) override
    {
        QString text = m_first ? QStringLiteral("\n    {") : QStringLiteral(",\n    {");
        m_first = false;
        text += QStringLiteral("\"line\": %1, \"bet\": ").arg(bet.line) + JsonString(bet.bet);
        text += QStringLiteral(", \"note\": ") + JsonString(bet.note) + QStringLiteral(", \"result\": ") +
                JsonString(bet.result);
        text += QStringLiteral(", \"hits\": %1, \"size\": %2, \"extra_hits\": %3, \"win\": ")
                    .arg(bet.score.hits)
                    .arg(bet.score.size)
                    .arg(bet.score.extraHits);
        text += bet.win ? QStringLiteral("true") : QStringLiteral("false");
        // A bet that did not win gets null for all three keys, so every bet object has the same
        // keys.
        if (bet.win) {
            text += QStringLiteral(", \"tier\": ") + JsonString(bet.tier) +
                    QStringLiteral(", \"amount_grosze\": ") +
                    (bet.grosze ? QString::number(*bet.grosze) : QStringLiteral("null")) +
                    QStringLiteral(", \"amount\": ") + JsonString(bet.amount);
        } else {
            text += QStringLiteral(", \"tier\": null, \"amount_grosze\": null, \"amount\": null");
        }
        text += QStringLiteral(", \"invalid\": ") +
                (bet.problem.isEmpty() ? QStringLiteral("null") : JsonString(bet.problem));
        text += QStringLiteral(", \"draw_list\": ") + JsonString(bet.drawList) +
                QStringLiteral(", \"draw_date\": ") + JsonString(IsoDate(bet.drawDate)) +
                QStringLiteral(", \"claim_until\": ") + JsonString(IsoDate(bet.claimUntil));
        Write(m_out, text + u'}');
    }
    void end(const ReportSummary& s) override
    {
        // With no bets, the array closes directly after its "[" as "[]".
        QString text = m_first ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        text += QStringLiteral("  \"summary\": {\"bets\": %1, \"wins\": %2, \"invalid_bets\": %3, "
                               "\"total_grosze\": %4, \"total\": ")
                    .arg(s.bets)
                    .arg(s.wins)
                    .arg(s.invalid)
                    .arg(s.totalGrosze);
        text += JsonString(s.total) +
                QStringLiteral(", \"unknown_amounts\": %1, \"other_amounts\": %2, \"text\": ")
                    .arg(s.unknownAmounts)
                    .arg(s.otherAmounts) +
                JsonString(s.text) + QStringLiteral("},\n  \"archived_draws\": [");
        // The archived draws follow the same rule as the bets: a comma only before the second and
        // later entries.
        for (size_t i = 0; i < s.archived.size(); ++i) {
            const ReportDrawSummary& draw = s.archived[i];
            text +=
                (i ? QStringLiteral(",\n    ") : QStringLiteral("\n    ")) + QStringLiteral("{\"date\": ") +
                JsonString(IsoDate(draw.date)) + QStringLiteral(", \"draw\": ") + JsonString(draw.drawList) +
                QStringLiteral(", \"bets\": %1, \"summary\": ").arg(draw.bets) + TotalJson(draw.total) + u'}';
        }
        text += s.archived.empty() ? QStringLiteral("],\n") : QStringLiteral("\n  ],\n");
        // Closes this game's object; under --check all the next `begin` supplies the separating
        // comma.
        text += QStringLiteral("  \"summary_all\": ") + TotalJson(s.all) + QStringLiteral("\n}\n");
        Write(m_out, text);
    }
    void beginGames() override
    {
        m_games = 0;
        // Starting the count at 0 switches `begin` from the single-report form to the array form.
        Write(m_out, QStringLiteral("{\"games\": [\n"));
    }
    void endGames(const ReportGamesSummary& games) override
    {
        // Closes the "games" array that `beginGames` opened, then adds the missing files and the
        // sum over all games.
        QString text = QStringLiteral("],\n\"missing_files\": [");
        for (qsizetype i = 0; i < games.missing.size(); ++i)
            text += (i ? QStringLiteral(", ") : QString()) + JsonString(games.missing[i]);
        text += QStringLiteral("],\n\"summary\": ") + TotalJson(games.all) + QStringLiteral("\n}\n");
        Write(m_out, text);
    }

private:
    FILE* m_out;
    bool m_first = true;
    int m_games = -1; // the games written under --check all; -1 for a report of one game
};
} // namespace

// Each writer keeps the stream without owning it; nothing here closes it.
std::unique_ptr<ReportWriter> MakeTextWriter(FILE* out)
{
    return std::make_unique<TextWriter>(out);
}

std::unique_ptr<ReportWriter> MakeCsvWriter(FILE* out)
{
    return std::make_unique<CsvWriter>(out);
}

std::unique_ptr<ReportWriter> MakeJsonWriter(FILE* out)
{
    return std::make_unique<JsonWriter>(out);
}

// Three forms: main numbers alone, a " + " before Ekstra or Euro numbers, and ", Plus: " for Multi
// Multi, whose Plus is listed again here even though it is among the twenty.
QString DrawText(const ReportDraw& draw)
{
    QString text = NumberList(draw.numbers, u", ");
    if (draw.extras.empty())
        return text;
    if (draw.game->isMultiMulti())
        return text + QStringLiteral(", Plus: ") + NumberList(draw.extras, u", ");
    return text + QStringLiteral(" + ") + NumberList(draw.extras, u", ");
}

QString JsonString(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString CsvField(QStringView text)
{
    // Quoting happens only when a comma, quote or line break is present; other fields come back
    // unchanged.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text.toString();
    QString quoted = text.toString();
    // Inner quotes are doubled before the field is wrapped, so a"b,c becomes "a""b,c".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
