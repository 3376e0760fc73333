#include "cli/CheckReport.h"

namespace {
// Output goes through the C stream's buffer, in UTF-8.
void Write(FILE* out, QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
}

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
    std::vector<int> all = draw.numbers;
    if (!draw.game->isMultiMulti())
        all.insert(all.end(), draw.extras.begin(), draw.extras.end());
    return NumberList(all, u",");
}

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
        if (!bet.problem.isEmpty())
            line += QStringLiteral(" – zakład nieprawidłowy: ") + bet.problem;
        else if (bet.win)
            line += QStringLiteral(" – wygrana ") + bet.tier + QStringLiteral(": ") + bet.amount;
        Write(m_out, line + u'\n');
    }
    void end(const ReportSummary& summary) override
    {
        Write(m_out, QStringLiteral("Wczytanych zestawów %1: %2. ").arg(m_game).arg(summary.bets) +
                         summary.text + u'\n');
    }

private:
    FILE* m_out;
    QString m_game;
};

class CsvWriter : public ReportWriter
{
public:
    explicit CsvWriter(FILE* out) : m_out(out) {}
    void begin(const ReportDraw& draw) override
    {
        m_prefix = CsvField(draw.game->code) + u',' + CsvField(DrawList(draw)) + u',';
        Write(m_out, QStringLiteral("game,draw,line,bet,note,result,hits,size,extra_hits,win,tier,amount_"
                                    "grosze,amount,invalid\r\n"));
    }
    void bet(const ReportBet& bet) override
    {
        QString row = m_prefix;
        row += QString::number(bet.line) + u',' + CsvField(bet.bet) + u',' + CsvField(bet.note) + u',' +
               CsvField(bet.result) + u',';
        row += QString::number(bet.score.hits) + u',' + QString::number(bet.score.size) + u',' +
               QString::number(bet.score.extraHits) + u',' + (bet.win ? u'1' : u'0') + u',';
        row += CsvField(bet.tier) + u',' + (bet.grosze ? QString::number(*bet.grosze) : QString()) + u',' +
               CsvField(bet.amount) + u',' + CsvField(bet.problem) + QStringLiteral("\r\n");
        Write(m_out, row);
    }
    void end(const ReportSummary&) override {}

private:
    FILE* m_out;
    QString m_prefix;
};

class JsonWriter : public ReportWriter
{
public:
    explicit JsonWriter(FILE* out) : m_out(out) {}
    void begin(const ReportDraw& draw) override
    {
        QString text = QStringLiteral("{\n  \"game\": {\"code\": ") + JsonString(draw.game->code) +
                       QStringLiteral(", \"name\": ") + JsonString(draw.game->displayName) +
                       QStringLiteral("},\n");
        text += QStringLiteral("  \"draw\": {\"numbers\": [") + NumberList(draw.numbers, u", ") +
                QStringLiteral("], \"extra\": [") + NumberList(draw.extras, u", ") +
                QStringLiteral("], \"source\": ") + JsonString(draw.source) + QStringLiteral("},\n");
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
        Write(m_out, text + u'}');
    }
    void end(const ReportSummary& s) override
    {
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
                JsonString(s.text) + QStringLiteral("}\n}\n");
        Write(m_out, text);
    }

private:
    FILE* m_out;
    bool m_first = true;
};
} // namespace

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
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text.toString();
    QString quoted = text.toString();
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
