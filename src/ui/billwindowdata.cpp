// The bill window's data moving in and out: the clipboard, sorting, the
// recent files, the export with weights and the copy kept against a crash.

#include "billclipboard.h"
#include "billexport.h"
#include "billsort.h"
#include "billwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>

namespace tav::ui {

// Both the suffix and the first filter are CSV, so a name typed without an ending is written as
// .csv even when the filter for all files is chosen.
QString StandardBillDialogs::fileToExport(QWidget* window, const QString& suggested)
{
    return fileToWrite(window, QStringLiteral("重量付きで書き出す"), suggested,
                       QStringLiteral("CSV (*.csv);;すべてのファイル (*)"), QStringLiteral(".csv"));
}

// Wires the autosave, header sorting and the data entries of the menus. It needs m_table and the
// menus mnuBillFile and mnuBillEdit to exist already, because it finds the menus by object name
// and uses them at once; renaming one of them breaks this lookup.
void BillWindow::buildDataMenus()
{
    // The path is passed as a function reading m_path, not as a value, so the autosave gets the
    // current file after the bill is opened or saved under another name.
    m_autosave = std::make_unique<BillAutosave>(
        m_model, [this] { return m_path; }, this);
    connect(m_autosave.get(), &BillAutosave::failed, this,
            [this](const QString& why) { say(QStringLiteral("自動保存できませんでした: ") + why); });
    m_autosave->setFolder(m_services.autosaveFolder);

    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // A first click on a column sorts ascending, a second on the same column descending, a third
    // ascending again. Clicking another column starts at ascending.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        sortBy(column,
               column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // A bill opened or begun afresh is in no sorted order.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] {
        // No column has the index -1, so the next header click sorts ascending whichever column it
        // hits.
        m_sortColumn = -1;
        m_table->horizontalHeader()->setSortIndicatorShown(false);
    });

    // Inserts the new entry in front of `before`; with a null `before`, as the edit menu passes,
    // Qt appends it at the end.
    const auto action = [this](QMenu* menu, QAction* before, const char* name, const char* text, QKeySequence key,
                               auto run) {
        auto* a = new QAction(QString::fromUtf8(text), menu);
        a->setObjectName(QString::fromUtf8(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, run);
        menu->insertAction(before, a);
        return a;
    };

    auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("mnuBillFile"));
    QAction* close = file->findChild<QAction*>(QStringLiteral("mnuClose"));
    auto* recent = new QMenu(QStringLiteral("最近使ったファイル(&R)"), file);
    recent->setObjectName(QStringLiteral("mnuRecent"));
    // Everything here is inserted before the close entry, so the calls run in menu order: recent
    // files, separator, export, separator, close.
    file->insertMenu(close, recent);
    // Rebuilt at each opening, so files added or removed since then show up without the list
    // having to notify the menu.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        const QStringList paths = m_recent.paths();
        for (int i = 0; i < paths.size(); ++i) {
            const QString path = paths[i];
            // The first path gives "&1 roof.csv", so the key 1 picks it. The file name is filled
            // in last, so a "%1" inside it is not taken for a placeholder.
            QAction* a = recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
            a->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
            a->setStatusTip(path);
            a->setToolTip(path);
            connect(a, &QAction::triggered, this, [this, path] { openRecent(path); });
        }
        if (paths.isEmpty())
            recent->addAction(QStringLiteral("（なし）"))->setEnabled(false);
    });
    file->insertSeparator(close);
    action(file, close, "mnuExportWeighed", "重量付きで書き出す(&E)…", QKeySequence(Qt::CTRL | Qt::Key_E),
           [this] { exportWeighed(); });
    file->insertSeparator(close);

    auto* edit = menuBar()->findChild<QMenu*>(QStringLiteral("mnuBillEdit"));
    edit->addSeparator();
    action(edit, nullptr, "mnuCopy", "コピー(&C)", QKeySequence::Copy, [this] { copyRows(); });
    action(edit, nullptr, "mnuPaste", "貼り付け(&V)", QKeySequence::Paste, [this] { pasteRows(); });
    edit->addSeparator();
    // By the column of the current cell, so that the keyboard sorts as a header click does.
    const auto currentColumn = [this] {
        // Read when the entry is triggered, not when the menu is built. Without a current cell the
        // sort falls back to the Kind column.
        const QModelIndex current = m_table->currentIndex();
        return current.isValid() ? current.column() : static_cast<int>(BillModel::Kind);
    };
    action(edit, nullptr, "mnuSortAscending", "この列で昇順に並べ替え(&A)", {},
           [this, currentColumn] { sortBy(currentColumn(), Qt::AscendingOrder); });
    action(edit, nullptr, "mnuSortDescending", "この列で降順に並べ替え(&Z)", {},
           [this, currentColumn] { sortBy(currentColumn(), Qt::DescendingOrder); });
}

void BillWindow::copyRows()
{
    const std::vector<int> rows = selectedRows();
    // Returning here leaves the clipboard's earlier contents in place.
    if (rows.empty()) {
        say(QStringLiteral("コピーする行を選んでください"));
        return;
    }
    QApplication::clipboard()->setText(rowsAsTabText(m_model, rows));
    say(QStringLiteral("%1 行をコピーしました").arg(rows.size()));
}

bool BillWindow::pasteRows()
{
    std::vector<bill::FileLine> lines = linesFromTabText(QApplication::clipboard()->text());
    if (lines.empty()) {
        say(QStringLiteral("貼り付ける行がクリップボードにありません"));
        return false;
    }
    const QModelIndex current = m_table->currentIndex();
    // With row 4 current the lines go in from row 5; with no current cell they go to the end of
    // the bill.
    const int at = current.isValid() ? current.row() + 1 : m_model.rowCount();
    // Counted before the lines are moved into the model, since the selection and the message still
    // need the number.
    const int count = static_cast<int>(lines.size());
    m_model.insertFileLines(at, std::move(lines), QStringLiteral("貼り付け"));
    // NoUpdate moves only the current cell; the select call then replaces the selection with the
    // pasted block. Three lines pasted at 5 select rows 5 to 7 across all columns.
    m_table->selectionModel()->setCurrentIndex(m_model.index(at, BillModel::Kind), QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(
        QItemSelection(m_model.index(at, 0), m_model.index(at + count - 1, BillModel::ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
    say(QStringLiteral("%1 行を貼り付けました").arg(count));
    return true;
}

void BillWindow::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= BillModel::ColumnCount)
        return;
    sortBill(m_model, column, order);
    // Noted only after the sort, because a model reset sets the column back to -1 and hides the
    // indicator.
    m_sortColumn = column;
    m_sortOrder = order;
    m_table->horizontalHeader()->setSortIndicator(column, order);
    m_table->horizontalHeader()->setSortIndicatorShown(true);
    say(QStringLiteral("%1で%2に並べ替えました")
            .arg(m_model.headerData(column, Qt::Horizontal).toString(),
                 order == Qt::AscendingOrder ? QStringLiteral("昇順") : QStringLiteral("降順")));
}

bool BillWindow::exportWeighed()
{
    // For /work/roof.v2.csv the suggestion is /work/roof.v2-重量.csv, as only the last ending is
    // dropped. A bill without a file gets a default name and no folder.
    const QString base = m_path.isEmpty() ? QStringLiteral("部材表") : QFileInfo(m_path).completeBaseName();
    const QString folder = m_path.isEmpty() ? QString() : QFileInfo(m_path).absolutePath() + u'/';
    const QString path = m_dialogs.fileToExport(this, folder + base + QStringLiteral("-重量.csv"));
    return !path.isEmpty() && exportTo(path);
}

// An empty string from writeWeighedFile means success, other text is the reason shown to the user.
// Neither m_path nor the undo stack's clean state is touched, so exporting does not count as
// saving.
bool BillWindow::exportTo(const QString& path)
{
    const QString why = writeWeighedFile(path, m_model.fileLines());
    if (!why.isEmpty()) {
        m_services.warnings.warn(
            this, QStringLiteral("「%1」に書き出せませんでした: %2").arg(QFileInfo(path).fileName(), why));
        return false;
    }
    say(QStringLiteral("重量付きで書き出しました: %1").arg(QFileInfo(path).fileName()));
    return true;
}

bool BillWindow::openRecent(const QString& path)
{
    // Asked before the file is looked for, so cancelling leaves both the bill and the recent list
    // as they were.
    if (!settleUnsaved())
        return false;
    if (!QFileInfo(path).isFile()) {
        m_recent.remove(path);
        m_services.warnings.warn(this,
                                 QStringLiteral("「%1」が見つかりません。最近使ったファイルから外しました").arg(path));
        return false;
    }
    return openFile(path);
}

bool BillWindow::restoreAutosaved()
{
    QString why;
    // No copy and an empty reason means there is nothing to restore, which passes silently; a
    // reason means a copy could not be read, and the user is warned.
    std::optional<AutosavedBill> copy = BillAutosave::pending(m_autosave->folder(), &why);
    if (!copy) {
        if (!why.isEmpty())
            m_services.warnings.warn(this, QStringLiteral("自動保存した部材表を読めませんでした: ") + why);
        return false;
    }
    const int lines = static_cast<int>(copy->lines.size());
    m_model.setLines(std::move(copy->lines));
    m_path = copy->filePath;
    // The restored lines are changes nobody has saved; the copy stays until they are.
    m_model.undoStack().resetClean();
    // Comes after m_path is set, because the autosave asks for the path through the function given
    // to it in buildDataMenus.
    m_autosave->markChanged();
    m_autosave->saveNow();
    showTitle();
    say(QStringLiteral("自動保存から %1 行を復元しました").arg(lines));
    return true;
}

} // namespace tav::ui
