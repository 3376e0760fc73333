/*
 * A modal coupon where a bet is built by checking numbered tool buttons: a main grid, and an
 * extras grid for games that have extras. A size box, a random fill, a note and an optional date
 * range complete the bet. Update recomputes the counters and the first problem after every change,
 * and Save is enabled only while there is none. SaveBet writes the bet through a copy of the
 * BetsFileEdit, so m_file changes only on success. In list mode the window stays open and also
 * lists, edits and removes the file's bets. An event filter on every grid button handles arrows,
 * typed multi-digit numbers (held in m_pending with a timer), separators and paste. m_line,
 * m_lineText, m_between, m_sinceRead and m_untilRead describe the file line being edited, with
 * m_line -1 meaning a new bet.
 */
#include "gui/windows/TCoupon.h"

#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/base/Platform.h"
#include "core/base/Settings.h"
#include "core/bets/BetDates.h"
#include "core/bets/CheckRun.h"
#include "gui/widgets/GuiAccessible.h"
#include "gui/widgets/Handlers.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
// The column count of both grids, and the step the Up and Down keys move by.
constexpr int kColumns = 10;
// Ends every message of a save that wrote nothing.
const char16_t kBetKept[] = u"\n\nZakład został w oknie; plik jest taki jak przedtem.";
// How long a typed digit waits for a second one ("1" then "2" is 12) when a number could follow.
constexpr int kTypingMs = 900;

// A button's list position is its number minus one, as MakeGrid builds the lists, so checked
// buttons come back as ascending 1-based numbers.
QList<int> CheckedOf(const QList<QToolButton*>& buttons)
{
    QList<int> numbers;
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            numbers.append(i + 1);
    return numbers;
}

QString Chosen(int count, int of)
{
    return QStringLiteral("Wybrano %1 z %2").arg(count).arg(of);
}

// Picks `missing` of the unchecked buttons, each as likely as any other.
void PickMissing(const QList<QToolButton*>& buttons, int missing, QRandomGenerator& random)
{
    // Only unchecked buttons are candidates. Each pick is taken out of the list, so no button is
    // picked twice.
    QList<QToolButton*> free;
    for (QToolButton* b : buttons)
        if (!b->isChecked())
            free.append(b);
    // A missing count of zero or less picks nothing. A count above the free buttons checks them
    // all and stops.
    for (int i = 0; i < missing && !free.isEmpty(); ++i)
        free.takeAt(int(random.bounded(quint32(free.size()))))->setChecked(true);
}
} // namespace

TCoupon::TCoupon(const GameInfo& game, BetsFileEdit file, QWidget* parent)
    : QDialog(parent), m_game(game), m_file(std::move(file)), m_random(QRandomGenerator::system())
{
    setObjectName(QStringLiteral("Coupon"));
    setWindowTitle(QStringLiteral("Kupon %1 – %2")
                       .arg(game.displayName.toString(), QFileInfo(m_file.path()).fileName()));
    // When no second digit comes in time, the pending number is marked. The next Space then only
    // separates instead of toggling the focused button.
    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(kTypingMs);
    connect(m_typing, &QTimer::timeout, this, [this] {
        EndNumber();
        m_separatorDue = true;
    });

    // A picked number is crossed out as boldly as on paper: the style's own checked shade is too
    // faint to tell six picks at a glance. The focused number keeps a frame of its own.
    setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid palette(mid); border-radius: 3px; background: palette(base); }"
        "QToolButton:hover { border-color: palette(highlight); }"
        "QToolButton:checked { background: #c8102e; color: white; font-weight: bold;"
        " border-color: #8a0b20; }"
        "QToolButton:focus { border: 2px solid palette(highlight); }"));

    auto* coupon = new QVBoxLayout;
    Instruction = new QLabel(BetInstruction(game), this);
    Instruction->setObjectName(QStringLiteral("Instruction"));
    coupon->addWidget(Instruction);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Buttons 1 to rules.highest, ten to a row.
    Numbers = MakeGrid(grid, game.rules.highest, "Number");
    coupon->addLayout(grid);

    auto* counts = new QHBoxLayout;
    Counter = new QLabel(this);
    Counter->setObjectName(QStringLiteral("Counter"));
    counts->addWidget(Counter);
    TypingLine = new QLabel(this);
    TypingLine->setObjectName(QStringLiteral("TypingLine"));
    counts->addWidget(TypingLine);
    counts->addStretch();
    auto* sizeLabel = new QLabel(QStringLiteral("Liczb w zakładzie:"), this);
    SizeBox = new QComboBox(this);
    SizeBox->setObjectName(QStringLiteral("SizeBox"));
    sizeLabel->setBuddy(SizeBox);
    // Each item's data is its size, and its index is size - leastMains. With leastMains 6 and
    // mainCount 6 the index is 0; a mainCount above mostMains is clamped to the largest size.
    for (int n = game.rules.leastMains; n <= game.rules.mostMains; ++n)
        SizeBox->addItem(QString::number(n), n);
    SizeBox->setCurrentIndex(std::min(game.mainCount, game.rules.mostMains) - game.rules.leastMains);
    SetAccessible(SizeBox, QStringLiteral("Liczb w zakładzie"));
    // With only one allowed size there is nothing to choose, so the box and its label are hidden
    // but still give Target its value.
    const bool sizes = game.rules.leastMains < game.rules.mostMains;
    sizeLabel->setVisible(sizes);
    SizeBox->setVisible(sizes);
    counts->addWidget(sizeLabel);
    counts->addWidget(SizeBox);
    coupon->addLayout(counts);

    // Null when the game has no extras. Extras then stays empty, and Update and CheckedOf see an
    // empty grid.
    ExtraCounter = nullptr;
    if (game.rules.betExtras > 0) {
        auto* extrasLabel =
            new QLabel(game.extras == GameExtras::EuroNumbers
                           ? QStringLiteral("Liczby Euro (wybierz %1 z %2)")
                                 .arg(game.rules.betExtras)
                                 .arg(game.rules.extraHighest)
                           : QStringLiteral("Liczba dodatkowa (wybierz 1 z %1)").arg(game.rules.extraHighest),
                       this);
        coupon->addWidget(extrasLabel);
        auto* extraGrid = new QGridLayout;
        extraGrid->setSpacing(2);
        Extras = MakeGrid(extraGrid, game.rules.extraHighest, "Extra");
        // Prefixing the kind keeps an extra number's spoken name apart from the main number with
        // the same digits.
        for (QToolButton* b : std::as_const(Extras))
            b->setAccessibleName((game.extras == GameExtras::EuroNumbers ? QStringLiteral("Euro ")
                                                                         : QStringLiteral("dodatkowa ")) +
                                 b->text());
        coupon->addLayout(extraGrid);
        ExtraCounter = new QLabel(this);
        ExtraCounter->setObjectName(QStringLiteral("ExtraCounter"));
        coupon->addWidget(ExtraCounter);
    }

    auto* noteRow = new QHBoxLayout;
    RandomButton = MakeButton(QStringLiteral("Chybił trafił"), "RandomButton");
    RandomButton->setAccessibleDescription(QStringLiteral("Dobiera brakujące liczby losowo"));
    noteRow->addWidget(RandomButton);
    auto* noteLabel = new QLabel(QStringLiteral("&Notatka:"), this);
    NoteEdit = new QLineEdit(this);
    NoteEdit->setObjectName(QStringLiteral("NoteEdit"));
    noteLabel->setBuddy(NoteEdit);
    SetAccessible(NoteEdit, QStringLiteral("Notatka"), QStringLiteral("Tekst zapisany po zakładzie"));
    noteRow->addWidget(noteLabel);
    noteRow->addWidget(NoteEdit, 1);
    coupon->addLayout(noteRow);

    auto* datesRow = new QHBoxLayout;
    // Builds a label and line edit pair for one end of the date range. Each edit calls Update on
    // every keystroke, so a bad date disables Save at once.
    const auto dateField = [this, datesRow](const QString& text, const char* name, const QString& spoken) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setPlaceholderText(QStringLiteral("DD.MM.RRRR"));
        edit->setMaxLength(10);
        label->setBuddy(edit);
        SetAccessible(edit, spoken, QStringLiteral("Data jako DD.MM.RRRR; puste pola: każde losowanie"));
        datesRow->addWidget(label);
        datesRow->addWidget(edit);
        connect(edit, &QLineEdit::textChanged, this, [this] { Update(); });
        return edit;
    };
    SinceEdit = dateField(QStringLiteral("&Losowania od"), "SinceEdit", QStringLiteral("Losowania od"));
    UntilEdit = dateField(QStringLiteral("d&o"), "UntilEdit", QStringLiteral("Losowania do"));
    datesRow->addStretch();
    coupon->addLayout(datesRow);

    auto* saveRow = new QHBoxLayout;
    Reason = new QLabel(this);
    Reason->setObjectName(QStringLiteral("Reason"));
    Reason->setWordWrap(true);
    saveRow->addWidget(Reason, 1);
    SaveButton = MakeButton(QStringLiteral("Zapisz"), "SaveButton");
    SaveButton->setDefault(true);
    CancelButton = MakeButton(QStringLiteral("Anuluj"), "CancelButton");
    saveRow->addWidget(SaveButton);
    saveRow->addWidget(CancelButton);
    coupon->addLayout(saveRow);

    // The file's bets, for "Zakłady w pliku…".
    auto* listPanel = new QVBoxLayout;
    BetList = new QListWidget(this);
    BetList->setObjectName(QStringLiteral("BetList"));
    SetAccessible(BetList, QStringLiteral("Zakłady w pliku"));
    NewButton = MakeButton(QStringLiteral("Nowy zakład"), "NewButton");
    RemoveButton = MakeButton(QStringLiteral("Usuń zakład"), "RemoveButton");
    listPanel->addWidget(BetList, 1);
    listPanel->addWidget(NewButton);
    listPanel->addWidget(RemoveButton);
    // The list panel stays hidden until ShowFileBets turns on list mode.
    for (QWidget* w : {static_cast<QWidget*>(BetList), static_cast<QWidget*>(NewButton),
                       static_cast<QWidget*>(RemoveButton)})
        w->hide();

    auto* top = new QHBoxLayout(this);
    top->addLayout(listPanel);
    top->addLayout(coupon, 1);

    // ConnectHandler runs each slot through RunHandler, so an exception from a save or removal is
    // shown in a box and the dialog stays open.
    ConnectHandler(RandomButton, &QPushButton::clicked, this, &TCoupon::RandomPick);
    ConnectHandler(SaveButton, &QPushButton::clicked, this, &TCoupon::SaveBet);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHandler(NewButton, &QPushButton::clicked, this, &TCoupon::NewBet);
    ConnectHandler(RemoveButton, &QPushButton::clicked, this, &TCoupon::RemoveChosenBet);
    ConnectHandler(BetList, &QListWidget::currentRowChanged, this, &TCoupon::BetListChosen);
    connect(SizeBox, &QComboBox::currentIndexChanged, this, [this] { Update(); });

    // Tab goes grid, extra grid, size, "Chybił trafił", note, the draws' dates, "Zapisz", "Anuluj",
    // then the file's bets; within a grid only its Tab stop counts (MakeTabStop).
    QList<QWidget*> chain(Numbers.begin(), Numbers.end());
    chain.append(QList<QWidget*>(Extras.begin(), Extras.end()));
    chain.append({SizeBox, RandomButton, NoteEdit, SinceEdit, UntilEdit, SaveButton, CancelButton, BetList,
                  NewButton, RemoveButton});
    // Every grid button is in the chain, but only the one MakeTabStop left with StrongFocus is
    // reached by Tab. The others have ClickFocus.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    // Fills the counters and the reason for the empty coupon before the dialog is shown.
    Update();
}

QPushButton* TCoupon::MakeButton(const QString& text, const char* name)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    // Only "Zapisz" answers Enter.
    b->setAutoDefault(false);
    // Fusion draws a push button's text in less room than its size hint measures, so a text ending in
    // a narrow glyph loses it ("Chybił trafi"): a button leaves a character's room beside its text on
    // both sides, past the style's margins.
    const QFontMetrics metrics = b->fontMetrics();
    // The minimum width is the text's advance plus, on each side, the style's button margin and
    // one average character. Text 80 px, margin 6 and average character 7 give 80 + 2 * 13 = 106.
    b->setMinimumWidth(
        metrics.horizontalAdvance(text) +
        2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + metrics.averageCharWidth()));
    return b;
}

QList<QToolButton*> TCoupon::MakeGrid(QGridLayout* grid, int highest, const char* prefix)
{
    QList<QToolButton*> buttons;
    // The width of "88" plus one line height, so two-digit numbers fit with room around them in a
    // square cell.
    const int side = fontMetrics().horizontalAdvance(QStringLiteral("88")) + fontMetrics().height();
    for (int n = 1; n <= highest; ++n) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(prefix) + QString::number(n));
        b->setText(QString::number(n));
        b->setCheckable(true);
        b->setMinimumSize(side, side);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Only number 1 starts as the grid's Tab stop. MakeTabStop moves that role to whichever
        // button gets focus later.
        b->setFocusPolicy(n == 1 ? Qt::StrongFocus : Qt::ClickFocus);
        b->setAccessibleName(QString::number(n));
        // The dialog's eventFilter takes this button's key presses and focus-ins.
        b->installEventFilter(this);
        connect(b, &QToolButton::toggled, this, [this, b](bool checked) { Toggled(b, checked); });
        // Number n goes to row (n - 1) / 10, column (n - 1) % 10; 23 lands in row 2, column 2.
        grid->addWidget(b, (n - 1) / kColumns, (n - 1) % kColumns);
        buttons.append(b);
    }
    return buttons;
}

int TCoupon::Target() const
{
    // The number of main numbers the player asked for, from the size box's item data.
    return SizeBox->currentData().toInt();
}

void TCoupon::Toggled(QToolButton* button, bool checked)
{
    // A full coupon takes no more numbers: one must be taken off first.
    const bool extra = Extras.contains(button);
    if (checked) {
        const int count = int(extra ? ChosenExtras().size() : ChosenNumbers().size());
        // toggled fires after the check, so the count already includes this button. With a target
        // of 6, a seventh check gives 7 > 6 and is undone.
        if (count > (extra ? m_game.rules.betExtras : Target())) {
            // Blocking signals keeps the undo from re-entering Toggled.
            const QSignalBlocker block(button);
            button->setChecked(false);
            Platform::instance().beep();
            return;
        }
    }
    button->setAccessibleDescription(checked ? QStringLiteral("zaznaczona") : QString());
    // A line about a number typed before is stale once the marks change, and so is a separator due.
    m_separatorDue = false;
    // A message left by typing, such as "already marked", is cleared here. While digits are
    // pending, their line stays.
    if (m_pending.isEmpty())
        ShowTyping({});
    Update();
}

QList<int> TCoupon::ChosenNumbers() const
{
    return CheckedOf(Numbers);
}

QList<int> TCoupon::ChosenExtras() const
{
    return CheckedOf(Extras);
}

QString TCoupon::LineNow() const
{
    // The whole bet line as it would be saved: chosen numbers, extras, note, and the text that
    // goes between them from BetweenNow.
    return FormatBetLine(m_game, ChosenNumbers(), ChosenExtras(), NoteEdit->text(), BetweenNow());
}

namespace {
// A date field's text as a date, read as a bet line's lone date is; null for an empty field.
struct FieldDate
{
    QDate date;
    QString problem;
};
FieldDate ReadFieldDate(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    const BetDates read = ReadBetDates(QStringLiteral("1 ") + typed);
    if (read.kind == BetDates::Bad)
        return {{}, read.reason};
    if (read.kind != BetDates::Range || read.from != read.until)
        return {{}, QStringLiteral("„%1” to nie data: wpisz ją jako DD.MM.RRRR").arg(typed)};
    return {read.from, {}};
}
} // namespace

QString TCoupon::DatesProblem() const
{
    // A problem in the since field is reported before one in the until field.
    const FieldDate since = ReadFieldDate(SinceEdit->text());
    const FieldDate until = ReadFieldDate(UntilEdit->text());
    if (!since.problem.isEmpty())
        return since.problem;
    if (!until.problem.isEmpty())
        return until.problem;
    if (!since.date.isValid() && !until.date.isValid())
        return {};
    // The order of the two and a lone "do" are the bet line's own rules.
    QString dates;
    if (since.date.isValid())
        dates += QStringLiteral(" od ") + since.date.toString(QStringLiteral("dd.MM.yyyy"));
    if (until.date.isValid())
        dates += QStringLiteral(" do ") + until.date.toString(QStringLiteral("dd.MM.yyyy"));
    const BetDates read = ReadBetDates(QStringLiteral("1") + dates);
    return read.kind == BetDates::Bad ? read.reason : QString();
}

QString TCoupon::BetweenNow() const
{
    // While both fields still hold exactly what EditLine put in them, the line's own wording stays
    // as it was written.
    if (SinceEdit->text() == m_sinceRead && UntilEdit->text() == m_untilRead)
        return m_between;
    const QDate since = ReadFieldDate(SinceEdit->text()).date;
    const QDate until = ReadFieldDate(UntilEdit->text()).date;
    // Dates are only formatted when "od" is a valid date. A lone "do" is left to DatesProblem,
    // which keeps Save disabled.
    const QString dates = since.isValid() ? FormatBetDates(since, until) : QString();
    // The line's other words stay where they stood; its own dates give way to the new ones.
    QString between = m_between;
    const QString lineDates = BetDatesText(m_lineText).toString();
    // Only an edited line whose between text still contains its original date text has those dates
    // swapped in place.
    if (!m_lineText.isEmpty() && !lineDates.isEmpty() && between.contains(lineDates)) {
        between.replace(between.indexOf(lineDates), lineDates.size(), dates);
        // Replacing the only content with nothing leaves the bet with no between text at all.
        if (between.trimmed().isEmpty())
            return {};
        // Numbers end at the first space: what follows them starts with one.
        if (!between.startsWith(u' '))
            between.prepend(u' ');
        return between;
    }
    if (dates.isEmpty())
        return between;
    return between + u' ' + dates;
}

void TCoupon::Update()
{
    const QList<int> mains = ChosenNumbers();
    const QList<int> extras = ChosenExtras();
    // The label tells a reader its new name itself (QLabel::setText), so the count is heard as it
    // changes.
    Counter->setText(Chosen(int(mains.size()), Target()));
    if (ExtraCounter)
        ExtraCounter->setText(Chosen(int(extras.size()), m_game.rules.betExtras));
    // Number problems take precedence over date problems, so one reason is shown at a time.
    QString problem = BetProblem(m_game, mains, extras);
    if (problem.isEmpty())
        problem = DatesProblem();
    // The reason beside "Zapisz" starts with a capital, as a sentence of its own.
    const QString shown = problem.isEmpty() ? problem : problem.left(1).toUpper() + problem.mid(1);
    Reason->setText(shown);
    // Save is enabled exactly when no reason is shown. The same text becomes its spoken
    // description.
    SaveButton->setEnabled(problem.isEmpty());
    SaveButton->setAccessibleDescription(shown);
}

bool TCoupon::EditLine(int line)
{
    // An out-of-range index or a line ParseCouponBet rejects returns false and leaves the coupon
    // untouched.
    if (line < 0 || line >= m_file.lineCount())
        return false;
    CouponBet bet;
    const QString text = m_file.lineText(line);
    if (!ParseCouponBet(m_game, text, bet))
        return false;
    for (QToolButton* b : std::as_const(Numbers))
        b->setChecked(false);
    for (QToolButton* b : std::as_const(Extras))
        b->setChecked(false);
    // The size is set before any mark, so Toggled's limit already fits the bet. A bet with more or
    // fewer mains than the game allows gets the largest size instead.
    if (bet.mains.size() >= size_t(m_game.rules.leastMains) &&
        bet.mains.size() <= size_t(m_game.rules.mostMains))
        SizeBox->setCurrentIndex(int(bet.mains.size()) - m_game.rules.leastMains);
    else
        SizeBox->setCurrentIndex(SizeBox->count() - 1);
    // Numbers outside the grid are skipped rather than indexed.
    for (const int n : bet.mains)
        if (n >= 1 && n <= Numbers.size())
            Numbers[n - 1]->setChecked(true);
    for (const int n : bet.extras)
        if (n >= 1 && n <= Extras.size())
            Extras[n - 1]->setChecked(true);
    NoteEdit->setText(bet.note);
    m_between = bet.between;
    m_line = line;
    m_lineText = text;
    // The line's dates fill the fields; dates that make no range leave them empty, and the line's text
    // keeps them as written.
    const BetDates dates = ReadBetDates(text);
    const bool range = dates.kind == BetDates::Range;
    // m_sinceRead and m_untilRead are set before the fields. setText fires textChanged, which
    // calls Update and so BetweenNow, and BetweenNow must already find the fields unchanged.
    m_sinceRead = range ? dates.from.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    m_untilRead =
        range && dates.until.isValid() ? dates.until.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    SinceEdit->setText(m_sinceRead);
    UntilEdit->setText(m_untilRead);
    if (m_listMode) {
        // Signals are blocked so that moving the list's row does not call BetListChosen and reload
        // the same line.
        const QSignalBlocker block(BetList);
        for (int row = 0; row < BetList->count(); ++row)
            if (BetList->item(row)->data(Qt::UserRole).toInt() == line)
                BetList->setCurrentRow(row);
        RemoveButton->setEnabled(true);
    }
    Update();
    return true;
}

void TCoupon::NewBet()
{
    for (QToolButton* b : std::as_const(Numbers))
        b->setChecked(false);
    for (QToolButton* b : std::as_const(Extras))
        b->setChecked(false);
    NoteEdit->clear();
    m_between.clear();
    // m_line -1 makes the next save append a new line instead of replacing one.
    m_line = -1;
    m_lineText.clear();
    m_sinceRead.clear();
    m_untilRead.clear();
    SinceEdit->clear();
    UntilEdit->clear();
    if (m_listMode) {
        const QSignalBlocker block(BetList);
        BetList->setCurrentRow(-1);
        BetList->clearSelection();
    }
    Update();
    if (!Numbers.isEmpty())
        Numbers.front()->setFocus();
}

void TCoupon::ShowFileBets()
{
    // In list mode a successful save keeps the dialog open and starts a new bet. Without it, the
    // dialog closes.
    m_listMode = true;
    BetList->show();
    NewButton->show();
    RemoveButton->show();
    FillBetList();
}

// Only bet lines are listed. Each item keeps its file line index in UserRole, so the list's row
// numbers can differ from the file's line numbers. Signals are blocked so refilling edits nothing.
void TCoupon::FillBetList()
{
    const QSignalBlocker block(BetList);
    BetList->clear();
    for (int i = 0; i < m_file.lineCount(); ++i) {
        const QString text = m_file.lineText(i);
        if (!IsBetLine(text))
            continue;
        auto* item = new QListWidgetItem(text, BetList);
        item->setData(Qt::UserRole, i);
        if (i == m_line)
            BetList->setCurrentItem(item);
    }
    RemoveButton->setEnabled(m_line >= 0);
}

void TCoupon::BetListChosen()
{
    const QListWidgetItem* item = BetList->currentItem();
    if (!item) {
        RemoveButton->setEnabled(false);
        return;
    }
    // EditLine may reject the line. m_line then keeps its previous bet, and Remove follows that.
    EditLine(item->data(Qt::UserRole).toInt());
    RemoveButton->setEnabled(m_line >= 0);
}

void TCoupon::RandomPick()
{
    // Each grid is filled up to its target. Every check goes through Toggled, so the counters
    // update per pick.
    PickMissing(Numbers, Target() - int(ChosenNumbers().size()), *m_random);
    PickMissing(Extras, m_game.rules.betExtras - int(ChosenExtras().size()), *m_random);
}

BetsFileEdit::SaveResult TCoupon::SaveElsewhere(BetsFileEdit& next, const QString& why)
{
    const int choice =
        Platform::instance().choiceBox(ApplicationTitle(), why + QString::fromUtf16(kBetKept), MB_ICONERROR,
                                       {QStringLiteral("Zapisz w innym miejscu…"), QStringLiteral("Anuluj")});
    // Choice 0 is the first button. Anything else returns Failed with an empty message, which
    // SaveBet takes as declined and shows nothing.
    if (choice != 0)
        return {BetsFileEdit::SaveResult::Failed, {}};
    // The dialog opens in the player's bets folder (made when missing), offering the file's own name.
    QString folder;
    // A SettingsError from BetsFolder is swallowed. Like an empty or uncreatable folder, it falls
    // back to the home folder.
    try {
        folder = BetsFolder();
    } catch (const SettingsError&) {
    }
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::homePath();
    const QString path =
        Platform::instance().saveFileName(QStringLiteral("Zapisz plik zakładów w innym miejscu"),
                                          QStringLiteral("Pliki tekstowe z zestawami|*.txt"),
                                          QDir(folder).filePath(QFileInfo(m_file.path()).fileName()));
    if (path.isEmpty())
        return {BetsFileEdit::SaveResult::Failed, {}};
    // The copy that already holds the new line is written to the chosen path.
    return next.saveAs(path);
}

void TCoupon::SaveBet()
{
    // Save is disabled while a problem stands, but the problems are checked again so a call at
    // such a time writes nothing.
    if (!BetProblem(m_game, ChosenNumbers(), ChosenExtras()).isEmpty() || !DatesProblem().isEmpty())
        return;
    const QString line = LineNow();
    // A line the file cannot hold is refused before any copy or write.
    const QString unwritable = m_file.unwritable(line);
    if (!unwritable.isEmpty()) {
        ShowMessageBox(ApplicationTitle(), unwritable + QString::fromUtf16(kBetKept), MB_ICONERROR | MB_OK);
        return;
    }
    // The edit happens on a copy, so a failed or refused save leaves m_file as it was read.
    BetsFileEdit next = m_file;
    if (m_line >= 0)
        next.replaceLine(m_line, line);
    else
        next.appendLine(line);
    BetsFileEdit::SaveResult saved = next.save();
    // Only a folder that cannot be written gets the offer of another place. Other failures are
    // reported directly.
    if (saved.status == BetsFileEdit::SaveResult::Failed && saved.folderNotWritable)
        saved = SaveElsewhere(next, saved.message);
    if (saved.status == BetsFileEdit::SaveResult::Failed) {
        // An empty message: the player turned the other place down.
        if (!saved.message.isEmpty())
            ShowMessageBox(ApplicationTitle(), saved.message + QString::fromUtf16(kBetKept),
                           MB_ICONERROR | MB_OK);
        return;
    }
    if (saved.status == BetsFileEdit::SaveResult::ChangedOnDisk) {
        const int answer = Platform::instance().messageBox(
            ApplicationTitle(),
            QStringLiteral("Plik %1 zmienił się na dysku, odkąd go wczytano, więc nic nie zapisano.\n\n"
                           "Wczytać go ponownie? Zakład zostanie w oknie i można go potem zapisać.")
                .arg(m_file.path()),
            MB_ICONWARNING | MB_YESNO);
        if (answer != IDYES)
            return;
        // The file is read again, so the next save compares against what is now on disk.
        m_file = BetsFileEdit::Read(m_file.path());
        // The changed bet is looked for again by its text; gone, the bet is added instead.
        if (m_line >= 0) {
            // Found by exact text: if the line was edited or removed outside, m_line becomes -1
            // and the next save appends.
            int found = -1;
            for (int i = 0; i < m_file.lineCount() && found < 0; ++i)
                if (m_file.lineText(i) == m_lineText)
                    found = i;
            m_line = found;
        }
        if (m_listMode)
            FillBetList();
        return;
    }
    m_file = std::move(next);
    m_saved = true;
    if (!m_listMode) {
        // Without list mode, one successful save closes the dialog as accepted.
        accept();
        return;
    }
    NewBet();
    FillBetList();
}

void TCoupon::RemoveChosenBet()
{
    if (m_line < 0)
        return;
    const int answer = Platform::instance().messageBox(
        ApplicationTitle(),
        QStringLiteral("Usunąć zakład „%1” z pliku %2?").arg(m_file.lineText(m_line), m_file.path()),
        MB_ICONQUESTION | MB_YESNO);
    if (answer != IDYES)
        return;
    BetsFileEdit next = m_file;
    next.removeLine(m_line);
    const BetsFileEdit::SaveResult saved = next.save();
    // Both a failure and a change on disk leave m_file and the list as they were, each with its
    // own message.
    if (saved.status != BetsFileEdit::SaveResult::Saved) {
        ShowMessageBox(ApplicationTitle(),
                       saved.status == BetsFileEdit::SaveResult::Failed
                           ? saved.message
                           : QStringLiteral("Plik %1 zmienił się na dysku, odkąd go wczytano, więc nic "
                                            "nie usunięto. Otwórz go ponownie.")
                                 .arg(m_file.path()),
                       MB_ICONERROR | MB_OK);
        return;
    }
    m_file = std::move(next);
    m_saved = true;
    NewBet();
    FillBetList();
}

void TCoupon::TypeDigit(QList<QToolButton*>& grid, int digit)
{
    // A pending number from the other grid is finished first, so digits never mix between grids.
    if (!m_pending.isEmpty() && m_pendingGrid != &grid)
        EndNumber();
    const int highest = int(grid.size());
    // With highest 80, pending "8" and a typed "1" make 81 > 80, so 8 is marked and "1" starts
    // anew.
    const QString typed = QString::number(digit);
    // A digit that would take the number past the grid begins the next one: in Multi Multi "8", "1"
    // is 8 and then 1.
    if (!m_pending.isEmpty() && (m_pending + typed).toInt() > highest)
        EndNumber();
    m_pendingGrid = &grid;
    m_pending += typed;
    // Complete as soon as no further digit could make a number of the grid: in Lotto "5" at once, "1"
    // waits for a second digit; in Multi Multi "8" waits for 80.
    if (m_pending.toInt() * 10 > highest || m_pending.size() >= QString::number(highest).size()) {
        EndNumber();
        m_separatorDue = true;
        return;
    }
    // Each waiting digit restarts the timer, so the wait is counted from the last key.
    m_typing->start();
    ShowTyping(QStringLiteral("Wpisujesz: %1…").arg(m_pending));
}

void TCoupon::TakeBackDigit()
{
    m_pending.chop(1);
    if (m_pending.isEmpty()) {
        // With nothing left, the timer and the pending grid are dropped too, so no stray number is
        // marked later.
        m_typing->stop();
        m_pendingGrid = nullptr;
        ShowTyping({});
        return;
    }
    m_typing->start();
    ShowTyping(QStringLiteral("Wpisujesz: %1…").arg(m_pending));
}

void TCoupon::EndNumber()
{
    // The timer stops on every call, even when there is nothing to mark.
    m_typing->stop();
    if (m_pending.isEmpty() || !m_pendingGrid)
        return;
    const int number = m_pending.toInt();
    QList<QToolButton*>& grid = *m_pendingGrid;
    // The pending state is cleared before marking, because MarkNumber can make Toggled call
    // ShowTyping.
    m_pending.clear();
    m_pendingGrid = nullptr;
    ShowTyping({});
    // Only "0" or "00" gets here out of the grid.
    if (number < 1 || number > grid.size()) {
        Platform::instance().beep();
        return;
    }
    MarkNumber(grid, number);
}

void TCoupon::ShowTyping(const QString& text)
{
    // The label tells a reader its new name itself, as the counter does.
    if (TypingLine->text() != text)
        TypingLine->setText(text);
}

void TCoupon::MarkNumber(QList<QToolButton*>& grid, int number)
{
    QToolButton* button = grid[number - 1];
    // Focus moves to the number even when it is already marked, so the keyboard lands where the
    // player typed.
    button->setFocus(Qt::OtherFocusReason);
    if (button->isChecked()) {
        Platform::instance().beep();
        ShowTyping(QStringLiteral("Liczba %1 jest już zaznaczona").arg(number));
        return;
    }
    // On a full coupon, Toggled undoes this check and beeps.
    button->setChecked(true);
}

void TCoupon::PasteBet()
{
    EndNumber();
    // The bet's numbers stand first on the clipboard's text, separated by commas or spaces; a note or
    // anything else after them is no part of the bet.
    const QString text = Platform::instance().clipboardText().trimmed();
    QList<int> numbers;
    QString number;
    bool bad = false;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar(u'\n');
        if (c >= u'0' && c <= u'9') {
            number += c;
            // A run of three or more digits makes the paste invalid rather than being split up.
            bad = bad || number.size() > 2;
            continue;
        }
        if (!number.isEmpty())
            numbers.append(number.toInt());
        number.clear();
        // Any character other than a comma, a space or a tab ends the bet's numbers.
        if (c != u',' && c != u' ' && c != u'\t')
            break;
    }
    // The last betExtras numbers count as extras only if the rest still reaches leastMains. With
    // betExtras 2 and leastMains 5, seven numbers give 5 + 2, and six give six mains.
    const int extras =
        m_game.rules.betExtras > 0 && numbers.size() - m_game.rules.betExtras >= m_game.rules.leastMains
            ? m_game.rules.betExtras
            : 0;
    const qsizetype mains = numbers.size() - extras;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        bad = bad || numbers[i] < 1 || numbers[i] > (i < mains ? Numbers.size() : Extras.size());
    // A rejected paste beeps and leaves every mark as it was.
    if (numbers.isEmpty() || bad || mains > m_game.rules.mostMains) {
        Platform::instance().beep();
        ShowTyping(QStringLiteral("W schowku nie ma zakładu %1").arg(m_game.displayName.toString()));
        return;
    }
    for (QToolButton* b : std::as_const(Numbers))
        b->setChecked(false);
    for (QToolButton* b : std::as_const(Extras))
        b->setChecked(false);
    // Fewer mains than the least size keep the current size, which is then never exceeded.
    if (mains >= m_game.rules.leastMains)
        SizeBox->setCurrentIndex(int(mains) - m_game.rules.leastMains);
    for (qsizetype i = 0; i < numbers.size(); ++i)
        (i < mains ? Numbers : Extras)[numbers[i] - 1]->setChecked(true);
}

void TCoupon::MakeTabStop(QToolButton* button)
{
    const QList<QToolButton*>& grid = Extras.contains(button) ? Extras : Numbers;
    // Every other button of the same grid drops out of the Tab chain, so Tab comes back to the
    // number last focused.
    for (QToolButton* b : grid)
        if (b != button && b->focusPolicy() != Qt::ClickFocus)
            b->setFocusPolicy(Qt::ClickFocus);
    button->setFocusPolicy(Qt::StrongFocus);
}

bool TCoupon::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    // Only key presses and focus-ins on grid buttons are handled here. Everything else goes to the
    // default filter.
    if (!button || (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn))
        return QDialog::eventFilter(watched, event);
    QList<QToolButton*>& grid = Extras.contains(button) ? Extras : Numbers;
    if (event->type() == QEvent::FocusIn) {
        MakeTabStop(button);
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The flag is consumed by every key press, so only the very next key can be taken as a
    // separator.
    const bool separatorDue = std::exchange(m_separatorDue, false);
    if (key->matches(QKeySequence::Paste)) {
        PasteBet();
        return true;
    }
    const int at = int(grid.indexOf(button));
    int to = at;
    // Arrows, Home and End only compute a target here. A target outside the grid, such as Left on
    // number 1, is ignored, but the key is still consumed.
    switch (key->key()) {
    case Qt::Key_Left:
        to = at - 1;
        break;
    case Qt::Key_Right:
        to = at + 1;
        break;
    case Qt::Key_Up:
        to = at - kColumns;
        break;
    case Qt::Key_Down:
        to = at + kColumns;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = int(grid.size()) - 1;
        break;
    case Qt::Key_Backspace:
        // With nothing pending, Backspace keeps its normal handling.
        if (m_pending.isEmpty())
            return QDialog::eventFilter(watched, event);
        TakeBackDigit();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The number ends, and Tab goes on to the next control.
        EndNumber();
        return QDialog::eventFilter(watched, event);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With nothing pending, Space toggles the focused number and Enter saves, as before; but the
        // Space that follows a number just typed ("3 9 17": 9 is whole at once) only separates.
        if (m_pending.isEmpty() && !(separatorDue && key->key() == Qt::Key_Space))
            return QDialog::eventFilter(watched, event);
        EndNumber();
        return true;
    default: {
        const QString text = key->text();
        // Keys with Ctrl, Alt or Meta, and keys giving no single character, keep their normal
        // handling.
        if (text.size() != 1 ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return QDialog::eventFilter(watched, event);
        const QChar c = text[0];
        if (c >= u'0' && c <= u'9') {
            TypeDigit(grid, c.digitValue());
            return true;
        }
        // A comma or a semicolon finishes the pending number the way Space does.
        if (c == u',' || c == u';') {
            EndNumber();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    }
    if (to >= 0 && to < grid.size())
        grid[to]->setFocus(Qt::TabFocusReason);
    return true;
}
