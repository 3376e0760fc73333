#include "gui/mainwindow/TForm1.h"

#include "core/base/Games.h"
#include "core/base/Platform.h"
#include "core/base/Settings.h"
#include "core/bets/BetsFileEdit.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/Handlers.h"
#include "gui/windows/TCoupon.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>

namespace {
// Both lists ask for the bets menu the desktop's ways: the right button on a row (or below the rows),
// the Menu key and Shift+F10 for the focused row.
class BetsMenuRequests : public QObject
{
public:
    BetsMenuRequests(TForm1* form, OwnerDrawList* list) : QObject(list), m_form(form), m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        (void)watched;
        if (event->type() == QEvent::KeyPress) {
            // Shift+F10 is the keyboard's other way to the menu; Qt turns only the Menu key into a
            // context-menu request.
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool menuKey = key->key() == Qt::Key_Menu ||
                                 (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
            if (!menuKey)
                return false;
            ShowForFocusedRow();
            return true;
        }
        if (event->type() != QEvent::ContextMenu)
            return false;
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() != QContextMenuEvent::Mouse) {
            ShowForFocusedRow();
            return true;
        }
        const QPoint inView = m_list->viewport()->mapFromGlobal(menu->globalPos());
        const int row = m_list->indexAt(inView).row();
        if (row >= 0)
            m_list->setItemIndex(row);
        RunHandler([&] { m_form->ShowBetsMenu(m_list, row, menu->globalPos()); });
        return true;
    }

private:
    void ShowForFocusedRow()
    {
        const int row = m_list->currentIndex().row();
        const QRect rect = m_list->visualRect(m_list->currentIndex());
        const QPoint at = m_list->viewport()->mapToGlobal(rect.isValid() ? rect.center() : QPoint(8, 8));
        RunHandler([&] { m_form->ShowBetsMenu(m_list, row, at); });
        // A menu asked for by a key starts on its first enabled item, as the desktop's menus do: the
        // first Down would only reach it. Down is what selects it, without opening a submenu.
        if (m_form->BetsMenu->isVisible() && !m_form->BetsMenu->activeAction()) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(m_form->BetsMenu, &down);
        }
    }

    TForm1* m_form;
    OwnerDrawList* m_list;
};

QString FileChanged(const QString& path)
{
    return QStringLiteral("Plik %1 zmienił się od ostatniego sprawdzenia. Sprawdź go ponownie i spróbuj "
                          "jeszcze raz.")
        .arg(path);
}

// The file of the last check, with the line of `bet` as the check read it; throws when the file no
// longer holds that line there.
BetsFileEdit FileOfBet(const TForm1& form, int bet, int& line)
{
    BetsFileEdit file = BetsFileEdit::Read(form.CheckedPath);
    line = form.Run.bets[size_t(bet)].line;
    if (line >= file.lineCount() || file.lineText(line) != form.Run.BetLines.line(line))
        throw ConversionError(FileChanged(form.CheckedPath));
    return file;
}

// The player's bets folder, made when missing.
QString MadeBetsFolder()
{
    const QString folder = BetsFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw ConversionError(QStringLiteral("Nie można utworzyć folderu zakładów %1").arg(folder));
    return folder;
}
} // namespace

void TForm1::InstallBetsMenu()
{
    BetsMenu = new QMenu(this);
    BetsMenu->setObjectName(QStringLiteral("BetsMenu"));
    for (OwnerDrawList* list : {ListBox1, ListBox2}) {
        auto* requests = new BetsMenuRequests(this, list);
        list->installEventFilter(requests);
        list->viewport()->installEventFilter(requests);
    }
}

void TForm1::ShowBetsMenu(OwnerDrawList* list, int row, const QPoint& globalPos)
{
    MenuBet = row < 0 ? -1 : list == ListBox2 ? Run.wins[size_t(row)] : row;
    // The file's bets belong to the game of the check that read it, so the bet items need one.
    const bool checked = !CheckedPath.isEmpty() && Run.game() && Run.BetLines.path == CheckedPath;
    const bool hasGame = !CheckedPath.isEmpty() && Run.game();

    BetsMenu->clear();
    const auto item = [this](const QString& text, const char* name, bool enabled, void (TForm1::*handler)()) {
        QAction* action = BetsMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this,
                [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    };
    item(QStringLiteral("Dodaj zakład…"), "AddBet", hasGame, &TForm1::AddBetClick);
    item(QStringLiteral("Zmień zakład…"), "ChangeBet", checked && MenuBet >= 0, &TForm1::ChangeBetClick);
    item(QStringLiteral("Usuń zakład"), "RemoveBet", checked && MenuBet >= 0, &TForm1::RemoveBetClick);
    item(QStringLiteral("Zakłady w pliku…"), "FileBets", hasGame, &TForm1::FileBetsClick);
    BetsMenu->addSeparator();
    QMenu* games = BetsMenu->addMenu(QStringLiteral("Nowy plik zakładów…"));
    games->setObjectName(QStringLiteral("NewBetsFile"));
    for (const GameInfo& game : Games()) {
        QAction* action = games->addAction(game.displayName.toString());
        action->setObjectName(QLatin1String("NewBetsFile_") + game.code.toString());
        const QStringView code = game.code;
        connect(action, &QAction::triggered, this,
                [this, code] { RunHandler([&] { NewBetsFileClick(code); }); });
    }
    BetsMenu->addSeparator();
    item(QStringLiteral("Wygrane we wcześniejszych losowaniach…"), "EarlierWins", true,
         &TForm1::EarlierWinsClick);
    BetsMenu->actions().constLast()->setShortcut(EarlierWinsKey->key());
    BetsMenu->actions().constLast()->setShortcutVisibleInContextMenu(true);
    BetsMenu->popup(globalPos);
}

void TForm1::AddBetClick()
{
    TCoupon coupon(*Run.game(), BetsFileEdit::Read(NewBetsFilePath(CheckedPath)), this);
    coupon.NewBet();
    coupon.exec();
    if (coupon.Saved())
        RecheckAfterSave(CheckedPath, Run.GameCode, coupon);
}

void TForm1::ChangeBetClick()
{
    if (MenuBet < 0 || MenuBet >= Run.CheckedCount)
        return;
    int line = 0;
    TCoupon coupon(*Run.game(), FileOfBet(*this, MenuBet, line), this);
    coupon.EditLine(line);
    coupon.exec();
    if (coupon.Saved())
        RecheckAfterSave(CheckedPath, Run.GameCode, coupon);
}

void TForm1::RemoveBetClick()
{
    if (MenuBet < 0 || MenuBet >= Run.CheckedCount)
        return;
    int line = 0;
    BetsFileEdit file = FileOfBet(*this, MenuBet, line);
    const int answer = Platform::instance().messageBox(
        ApplicationTitle(),
        QStringLiteral("Usunąć zakład „%1” z pliku %2?").arg(file.lineText(line), CheckedPath),
        MB_ICONQUESTION | MB_YESNO);
    if (answer != IDYES)
        return;
    file.removeLine(line);
    const BetsFileEdit::SaveResult saved = file.save();
    if (saved.status == BetsFileEdit::SaveResult::ChangedOnDisk)
        throw ConversionError(FileChanged(CheckedPath));
    if (saved.status == BetsFileEdit::SaveResult::Failed)
        throw ConversionError(saved.message);
    RecheckAfterSave(CheckedPath, Run.GameCode);
}

void TForm1::FileBetsClick()
{
    TCoupon coupon(*Run.game(), BetsFileEdit::Read(NewBetsFilePath(CheckedPath)), this);
    coupon.ShowFileBets();
    coupon.NewBet();
    coupon.exec();
    if (coupon.Saved())
        RecheckAfterSave(CheckedPath, Run.GameCode, coupon);
}

void TForm1::NewBetsFileClick(QStringView code)
{
    const GameInfo* game = FindGame(code);
    if (!game)
        return;
    const QString path = QDir(MadeBetsFolder()).filePath(game->defaultFile.toString());
    // A file of that name already there is opened, never replaced.
    TCoupon coupon(*game, BetsFileEdit::Read(path), this);
    if (QFileInfo::exists(path))
        coupon.ShowFileBets();
    coupon.NewBet();
    coupon.exec();
    if (coupon.Saved())
        RecheckAfterSave(path, game->code.toString(), coupon);
}

void TForm1::RecheckAfterSave(const QString& path, const QString& code, const TCoupon& coupon)
{
    // The coupon wrote the bets of a file that stays behind elsewhere, in a place the player chose
    // when the file's folder refused them: later checks of `path` read that one. (A file that was
    // not there yet was made in the bets folder, where the game buttons look anyway.)
    const QString written = coupon.File().path();
    if (written != path && QFileInfo::exists(path))
        MovedBetsFiles.insert(QFileInfo(path).absoluteFilePath(), written);
    RecheckAfterSave(written, code);
}

QString TForm1::NewBetsFilePath(const QString& path) const
{
    // Installed, the program's folder is /usr/bin: no place for the player's file, and the empty
    // list's hint has named the bets folder.
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink() || QDir(info.absolutePath()) != QDir(ProgramFolder()))
        return path;
    return QDir(MadeBetsFolder()).filePath(info.fileName());
}

QString TForm1::BetsFileInUse(const QString& path) const
{
    const auto moved = MovedBetsFiles.constFind(QFileInfo(path).absoluteFilePath());
    return moved != MovedBetsFiles.cend() && QFileInfo(*moved).isFile() ? *moved : path;
}

void TForm1::RecheckAfterSave(const QString& path, const QString& code)
{
    // The prizes held are the last check's game's; another game's need its prize stage (a prize
    // request, never a draw request).
    if (code == Run.GameCode && StageAmounts.code == code)
        ReadBets(path, code);
    else
        CheckBets(path, code);
}
