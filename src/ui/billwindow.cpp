/*
 * Runs the window in which a bill is edited, opened, saved and printed. Menu actions call the
 * window's methods, which change m_model; the model's signals then refresh the totals and the
 * modified mark. openFile puts a small bill into the model on the spot and gives a large one to
 * m_loader, whose end arrives in finishLoading. newBill, open and closing the window settle
 * unsaved changes before a running load is stopped. Files, prices and printers are asked for
 * through m_dialogs, so a caller can supply dialogs of its own.
 */
#include "billwindow.h"

#include "controls.h"

#include "bill/answer.h"
#include "bill/price.h"
#include "bill/shapes.h"
#include "bill/text.h"
#include "bill/totaltexts.h"
#include "billfileio.h"
#include "billloader.h"
#include "billprint.h"
#include "core/materials.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <set>

namespace tav::ui {

namespace {

const QString csvFilter = QStringLiteral("部材表 (*.csv);;すべてのファイル (*)");

// The pipe's option buttons as a bill names them: the material alone, then
// with each schedule its buttons offer.
QStringList pipeOptions(const PipeCatalogue& pipe)
{
    QStringList options;
    constexpr std::pair<PipeMaterial, const char*> names[] = {
        {PipeMaterial::SGP, "SGP"}, {PipeMaterial::STPG, "STPG"}, {PipeMaterial::SUS, "SUS-TP"}};
    constexpr Schedule schedules[] = {Schedule::S5,   Schedule::S10,  Schedule::S20, Schedule::S30,
                                      Schedule::S40,  Schedule::S60,  Schedule::S80, Schedule::S100,
                                      Schedule::S120, Schedule::S140, Schedule::S160};
    for (const auto& [material, name] : names) {
        options << QString::fromUtf8(name);
        // A schedule is offered only when pipeChoiceProblem finds nothing against it for this
        // material, so the list follows the catalogue passed in and no table of valid pairs is
        // kept here.
        for (const Schedule schedule : schedules)
            if (!bill::pipeChoiceProblem(pipe, {material, schedule}, true))
                options << QString::fromUtf8(name) + u' ' + text(bill::scheduleCaption(schedule));
    }
    return options;
}

// The editors of the input cells: a line edit that completes from what the
// column offers for the row.
class CompletingDelegate final : public QStyledItemDelegate {
public:
    // The window is both the parent, which deletes the delegate, and the source of the
    // completions.
    explicit CompletingDelegate(BillWindow* window) : QStyledItemDelegate(window), m_window(window) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base class picks the editor by the type of the cell's value, so it need not be a
        // line edit; another kind of editor is returned as it came.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
            const QStringList offered = m_window->completions(index.row(), index.column());
            if (!offered.isEmpty()) {
                // Made anew with each editor, as what fits a size or material cell depends on the
                // kind the row holds by then. The line edit owns the completer, which goes when
                // the editor does.
                auto* completer = new QCompleter(offered, line);
                completer->setCaseSensitivity(Qt::CaseInsensitive);
                // A match anywhere in the text counts, so typing 440 finds an offered
                // SUS440A-440F.
                completer->setFilterMode(Qt::MatchContains);
                line->setCompleter(completer);
            }
        }
        return editor;
    }

private:
    BillWindow* m_window;
};

} // namespace

// Gives Cancel for everything but a click on the other two buttons, so closing the box or pressing
// Escape loses nothing. With custom buttons the result of exec() does not tell which one it was,
// hence clickedButton().
BillDialogs::Unsaved StandardBillDialogs::askUnsaved(QWidget* window, const QString& fileName)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tavrilo"),
                    QStringLiteral("「%1」は変更されています。保存しますか？").arg(fileName), QMessageBox::NoButton,
                    window);
    QPushButton* save = box.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("破棄(&D)"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save)
        return Unsaved::Save;
    if (box.clickedButton() == discard)
        return Unsaved::Discard;
    return Unsaved::Cancel;
}

QString StandardBillDialogs::fileToOpen(QWidget* window)
{
    return QFileDialog::getOpenFileName(window, QStringLiteral("部材表を開く"), {}, csvFilter);
}

QString StandardBillDialogs::fileToWrite(QWidget* window, const QString& caption, const QString& suggested,
                                         const QString& filter, const QString& suffix)
{
    QString path = QFileDialog::getSaveFileName(window, caption, suggested, filter);
    // An empty path means the dialog was cancelled and has to stay empty, since the callers test
    // for that. With the suffix ".csv" a chosen "bill" becomes "bill.csv", while "bill.txt" is
    // kept.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

QString StandardBillDialogs::fileToSave(QWidget* window, const QString& suggested)
{
    return fileToWrite(window, QStringLiteral("名前を付けて保存"), suggested, csvFilter, QStringLiteral(".csv"));
}

// No value means the dialog was cancelled; an empty text is an answer, which setPrice takes as no
// price.
std::optional<QString> StandardBillDialogs::askPrice(QWidget* window, const QString& current)
{
    bool ok = false;
    const QString price = QInputDialog::getText(window, QStringLiteral("単価の設定"),
                                                QStringLiteral("選んだ行の単価 (円/kg)、空欄で単価なし:"),
                                                QLineEdit::Normal, current, &ok);
    if (!ok)
        return std::nullopt;
    return price;
}

// m_dialogs may refer to *m_ownDialogs, so m_ownDialogs has to be declared before it in the class:
// members are built in the order of their declaration. Dialogs passed in stay the caller's and are
// not deleted here.
BillWindow::BillWindow(Services& services, BillDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_services(services),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<StandardBillDialogs>()),
      m_dialogs(dialogs ? *dialogs : *m_ownDialogs)
{
    setObjectName(QStringLiteral("frmBill"));

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);

    m_table = new QTableView(client);
    m_table->setObjectName(QStringLiteral("tblBill"));
    m_table->setAccessibleName(QStringLiteral("部材表"));
    m_table->setAccessibleDescription(QStringLiteral("行ごとの部材: 種類、寸法、長さ、本数、材質、備考と重量、金額"));
    m_table->setModel(&m_model);
    m_table->setItemDelegate(new CompletingDelegate(this));
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for the longest texts a column usually holds, in the window's font.
    const char* samples[BillModel::ColumnCount] = {"triangle-3",   "D=500 A=200 X=4 d=22 t=20",
                                                   "25000",        "100",
                                                   "SUS440A-440F", "handrail posts",
                                                   "1234.567",     "12345.678",
                                                   "1234567.890",  "12345.67",
                                                   "123456789",    ""};
    // The wider of two widths wins: what the header and contents need, or the sample text plus two
    // average characters of room. The last column's sample is empty, as that column stretches
    // anyway.
    m_table->resizeColumnsToContents();
    for (int c = 0; c < BillModel::ColumnCount; ++c)
        m_table->setColumnWidth(c, std::max(m_table->columnWidth(c),
                                            m_table->fontMetrics().horizontalAdvance(QString::fromUtf8(samples[c])) +
                                                2 * m_table->fontMetrics().averageCharWidth()));
    layout->addWidget(m_table, 3);

    auto* caption = new QLabel(QStringLiteral("合計(&T)"), client);
    caption->setObjectName(QStringLiteral("LabelGokei"));
    layout->addWidget(caption);
    m_totals = new QTableWidget(0, 4, client);
    m_totals->setObjectName(QStringLiteral("tblTotals"));
    m_totals->setAccessibleName(QStringLiteral("合計"));
    m_totals->setAccessibleDescription(QStringLiteral("材質ごとと全体の重量 (kg, t) と金額 (円)"));
    m_totals->setHorizontalHeaderLabels(
        {QStringLiteral("材質"), QStringLiteral("重量(kg)"), QStringLiteral("重量(t)"), QStringLiteral("金額(円)")});
    m_totals->verticalHeader()->hide();
    m_totals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_totals->horizontalHeader()->setStretchLastSection(true);
    caption->setBuddy(m_totals);
    layout->addWidget(m_totals, 1);
    setCentralWidget(client);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // The menus have to exist before buildPrinting() at the end of the constructor, which looks up
    // the file menu and its close action by name.
    buildMenus();
    buildDataMenus();

    connect(&m_model, &BillModel::totalsChanged, this, &BillWindow::showTotals);
    connect(&m_model.undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    // The model has sent no signal to this window yet, so the totals and the title are filled by
    // hand once.
    showTotals();
    showTitle();
    // Every column in view where the screen has room, never more than the screen.
    const QRect room = screen()->availableGeometry();
    // On a screen with 1280 pixels of free width the window takes 1152; from 1312 on the cap of
    // 1180 holds.
    resize(std::min(1180, room.width() * 9 / 10), std::min(640, room.height() * 9 / 10));

    // A large bill is weighed off this thread; its progress shows once it takes more than a moment.
    m_loader = new BillLoader(this);
    m_progress = new QProgressBar(statusBar());
    m_progress->setObjectName(QStringLiteral("ProgressLoading"));
    m_progress->setAccessibleName(QStringLiteral("読み込みの進み具合"));
    m_progress->setMaximumWidth(240);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    // finishLoading() stops this timer, so a bill that is weighed within 400 ms does not flash the
    // bar.
    m_progressDelay = new QTimer(this);
    m_progressDelay->setSingleShot(true);
    m_progressDelay->setInterval(400);
    connect(m_progressDelay, &QTimer::timeout, m_progress, &QWidget::show);
    connect(m_loader, &BillLoader::progressed, this, [this](qint64 weighed, qint64 total) {
        // In thousandths: a bill's bytes may pass what the bar counts.
        m_progress->setRange(0, 1000);
        // With 3,000,000 of 4,000,000 weighed the bar stands at 750. A total of zero gives 0
        // instead of a division by zero.
        m_progress->setValue(total > 0 ? static_cast<int>(weighed * 1000 / total) : 0);
    });
    connect(m_loader, &BillLoader::finished, this, &BillWindow::finishLoading);
    buildPrinting();
}

BillWindow::~BillWindow()
{
    // The editors and the totals read the model, which goes before the widgets do.
    hide();
    // The loader is a child object and is deleted only after the window's members are gone, so it
    // is stopped here.
    m_loader->cancel();
    m_table->setModel(nullptr);
    // The model and its undo stack could still signal while they are being destroyed, and the
    // slots here would then work on members that no longer exist.
    disconnect(&m_model, nullptr, this, nullptr);
    disconnect(&m_model.undoStack(), nullptr, this, nullptr);
}

void BillWindow::buildMenus()
{
    struct Entry {
        const char* name;
        const char* text;
        QList<QKeySequence> keys;
        std::function<void()> run;
    };
    // The object name is more than a label: startLoading and buildPrinting find actions by it, so
    // an entry renamed here must be renamed there too.
    const auto add = [this](QMenu* menu, const Entry& e) {
        QAction* action = menu->addAction(QString::fromUtf8(e.text));
        action->setObjectName(QString::fromUtf8(e.name));
        action->setShortcuts(e.keys);
        connect(action, &QAction::triggered, this, e.run);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("mnuBillFile"));
    add(file, {"mnuNew", "新規(&N)", {QKeySequence::New}, [this] { newBill(); }});
    add(file, {"mnuOpen", "開く(&O)…", {QKeySequence::Open}, [this] { open(); }});
    add(file, {"mnuSave", "保存(&S)", {QKeySequence::Save}, [this] { save(); }});
    add(file,
        {"mnuSaveAs", "名前を付けて保存(&A)…", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, [this] { saveAs(); }});
    file->addSeparator();
    add(file, {"mnuClose", "閉じる(&C)", {QKeySequence(Qt::CTRL | Qt::Key_W)}, [this] { close(); }});

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuBillEdit"));
    QAction* undo =
        add(edit,
            {"mnuUndo", "元に戻す(&U)", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { m_model.undoStack().undo(); }});
    QAction* redo = add(edit, {"mnuRedo",
                               "やり直し(&R)",
                               {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                               [this] { m_model.undoStack().redo(); }});
    // A fresh stack can neither undo nor redo, and its signals come only on a change, so both
    // actions start disabled.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(&m_model.undoStack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&m_model.undoStack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    edit->addSeparator();
    add(edit, {"mnuInsertRow", "行を挿入(&I)", {QKeySequence(Qt::Key_Insert)}, [this] { insertRow(); }});
    add(edit, {"mnuDeleteRows", "行を削除(&D)", {QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { deleteRows(); }});
    add(edit, {"mnuDuplicateRows", "行を複製(&L)", {QKeySequence(Qt::CTRL | Qt::Key_D)}, [this] { duplicateRows(); }});
    add(edit, {"mnuMoveUp", "上へ移動(&P)", {QKeySequence(Qt::ALT | Qt::Key_Up)}, [this] { moveRows(-1); }});
    add(edit, {"mnuMoveDown", "下へ移動(&W)", {QKeySequence(Qt::ALT | Qt::Key_Down)}, [this] { moveRows(1); }});
    edit->addSeparator();
    add(edit, {"mnuPrice", "価格(&K)…", {QKeySequence(Qt::CTRL | Qt::Key_K)}, [this] { setPrice(); }});
}

// CompletingDelegate calls this as an editor opens. Sizes and materials depend on the kind already
// in the row; a row outside the bill leaves `kind` empty. An empty list means the editor gets no
// completer.
QStringList BillWindow::completions(int row, int column) const
{
    QStringList offered;
    const bill::Line* line = row >= 0 && row < m_model.rowCount() ? &m_model.line(row) : nullptr;
    const std::string_view kind = line ? bill::trimmed(line->kind) : std::string_view();
    const bill::SectionKind* section = bill::findSectionKind(kind);
    switch (column) {
    case BillModel::Kind:
        for (const bill::SectionKind& k : bill::sectionKinds())
            offered << text(k.key);
        // Each plate kind is offered three times, as its key followed by -1, -2 and -3; the size
        // case below looks for exactly this spelling.
        for (const bill::PlateKind& k : bill::plateKinds())
            for (int variant = 1; variant <= 3; ++variant)
                offered << text(k.key) + u'-' + QString::number(variant);
        break;
    case BillModel::Size:
        if (section) {
            for (const std::string& caption : bill::sizesOf(*section).captions())
                offered << QString::fromStdString(caption);
        } else {
            // A plate gets one template instead of a list of sizes: each box letter with an equals
            // sign, joined by spaces, in the form "D= A=". The suffix counts from 1 and the array
            // from 0, so a kind ending in -3 reads variants[2].
            for (const bill::PlateKind& k : bill::plateKinds())
                for (std::size_t variant = 0; variant < 3; ++variant)
                    if (kind == std::string(k.key) + '-' + char('1' + variant)) {
                        QStringList boxes;
                        for (const std::string& letter : bill::plateBoxLetters(k.plates->variants[variant]))
                            boxes << QString::fromStdString(letter) + u'=';
                        offered << boxes.join(u' ');
                    }
        }
        break;
    // A pipe offers its materials together with their schedules. Another section offers the plain
    // materials only if its density is not fixed. A row whose kind is no known section, a plate
    // among them, offers them all.
    case BillModel::Material:
        if (section && section->pipe)
            offered = pipeOptions(*section->pipe);
        else if (!section || section->section->fixedDensity == 0)
            for (const Material& m : materials)
                offered << text(m.name);
        break;
    default:
        break;
    }
    return offered;
}

// Rebuilds the whole table on each change: one row per material in the order forEachMaterial gives
// them, then the overall total. setItem hands each item to the table, which deletes the one it
// replaces.
void BillWindow::showTotals()
{
    std::vector<std::pair<QString, bill::TotalTexts>> rows;
    m_model.totals().forEachMaterial([&](const bill::Totals::Material& m) {
        rows.emplace_back(QString::fromStdString(m.name), bill::totalTexts(m));
    });
    rows.emplace_back(QStringLiteral("合計"), bill::totalTexts(m_model.totals().overallTotal()));
    m_totals->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const bill::TotalTexts& t = rows[r].second;
        // An error, when the total has one, takes the cell of the kilograms.
        const QString texts[] = {rows[r].first, QString::fromStdString(t.error.empty() ? t.kg : t.error),
                                 QString::fromStdString(t.tonnes), QString::fromStdString(t.yen)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            m_totals->setItem(r, c, item);
        }
    }
}

// Reads both m_path and the undo stack, so callers change those first. The [*] in the title is
// where Qt puts the mark of a modified window, and setWindowModified needs it there.
void BillWindow::showTitle()
{
    const QString name = m_path.isEmpty() ? QStringLiteral("無題") : QFileInfo(m_path).fileName();
    setWindowTitle(QStringLiteral("%1[*] - 部材表 - Tavrilo").arg(name));
    setWindowModified(!m_model.undoStack().isClean());
}

void BillWindow::say(const QString& text)
{
    statusBar()->showMessage(text);
}

// The rows come out ascending and without repeats, although a row with three selected cells is
// reported three times. Callers rely on that order when they take front() and back(). With nothing
// selected the current row stands in, so the result is empty only when there is no current row
// either.
std::vector<int> BillWindow::selectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty() && m_table->currentIndex().isValid())
        rows.insert(m_table->currentIndex().row());
    return {rows.begin(), rows.end()};
}

void BillWindow::insertRow()
{
    const QModelIndex current = m_table->currentIndex();
    const int at = current.isValid() ? current.row() + 1 : m_model.rowCount();
    m_model.insertLines(at, {bill::Line{}});
    m_table->selectionModel()->setCurrentIndex(m_model.index(at, BillModel::Kind), QItemSelectionModel::ClearAndSelect);
    say(QStringLiteral("%1 行目に行を挿入しました").arg(at + 1));
}

void BillWindow::deleteRows()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    m_model.removeLines(rows);
    say(QStringLiteral("%1 行を削除しました").arg(rows.size()));
}

void BillWindow::duplicateRows()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // The selection below counts on the copies standing together after the last selected row: for
    // rows 2 and 4 it covers 5 and 6, although the originals were apart.
    m_model.duplicateLines(rows);
    // The copies are selected, whatever keys are held.
    const int first = rows.back() + 1;
    m_table->selectionModel()->setCurrentIndex(m_model.index(first, 0), QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(
        QItemSelection(m_model.index(first, 0),
                       m_model.index(first + static_cast<int>(rows.size()) - 1, BillModel::ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
    say(QStringLiteral("%1 行を複製しました").arg(rows.size()));
}

// `by` is -1 for up and 1 for down. Rows 3, 4 and 5 span three places and are three, so they move
// as a block; rows 3 and 5 span three but are two, so only the current row moves. When moveLines
// refuses, the selection is left as it was.
void BillWindow::moveRows(int by)
{
    std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    // A block of rows moves together; rows apart, the current row alone.
    if (rows.back() - rows.front() + 1 != static_cast<int>(rows.size()))
        rows = {m_table->currentIndex().row()};
    // Taken before the move, while it still names the old row; `by` is added afterwards, so the
    // current cell stays on its line.
    const QModelIndex current = m_table->currentIndex();
    if (!m_model.moveLines(rows.front(), rows.back(), by))
        return;
    QItemSelection moved(m_model.index(rows.front() + by, 0),
                         m_model.index(rows.back() + by, BillModel::ColumnCount - 1));
    m_table->selectionModel()->setCurrentIndex(m_model.index(current.row() + by, current.column()),
                                               QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
}

void BillWindow::setPrice()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        m_services.warnings.warn(this, QStringLiteral("単価を設定する行を選んでください"));
        return;
    }
    // The dialog starts from the price of the topmost selected row, even where the other rows have
    // different ones.
    const std::optional<QString> price =
        m_dialogs.askPrice(this, QString::fromStdString(m_model.line(rows.front()).unitPrice));
    if (!price)
        return;
    // Blank input passes unchecked and clears the price. Anything else must be readable by
    // readPrice before it reaches the rows, so a refused text leaves the bill as it was.
    const std::string text = price->trimmed().toStdString();
    if (!text.empty() && !bill::readPrice(text)) {
        m_services.warnings.warn(this, QStringLiteral("単価は0以上の数値で入力してください: ") + *price);
        return;
    }
    m_model.setUnitPrice(rows, QString::fromStdString(text));
    say(QStringLiteral("%1 行の単価を設定しました").arg(rows.size()));
}

// True means that the bill may be replaced or closed. After Save it is true only if save()
// succeeded, so cancelling the file dialog or a failed write also holds up what the caller was
// about to do.
bool BillWindow::settleUnsaved()
{
    if (m_model.undoStack().isClean())
        return true;
    const QString name = m_path.isEmpty() ? QStringLiteral("無題") : QFileInfo(m_path).fileName();
    switch (m_dialogs.askUnsaved(this, name)) {
    case BillDialogs::Unsaved::Save:
        return save();
    case BillDialogs::Unsaved::Discard:
        return true;
    case BillDialogs::Unsaved::Cancel:
        return false;
    }
    return false;
}

bool BillWindow::newBill()
{
    // Asked before stopLoading(), so answering Cancel lets a load in progress run on.
    if (!settleUnsaved())
        return false;
    stopLoading();
    m_model.setLines({});
    m_path.clear();
    showTitle();
    say(QStringLiteral("新しい部材表"));
    return true;
}

bool BillWindow::open()
{
    if (!settleUnsaved())
        return false;
    const QString path = m_dialogs.fileToOpen(this);
    return !path.isEmpty() && openFile(path);
}

// Does not ask about unsaved changes; open() does that before it calls this. True means opened or,
// for a large bill, only that loading has begun: the lines and m_path then change later, in
// finishLoading.
bool BillWindow::openFile(const QString& path)
{
    // Read before a running load is stopped, so a file that cannot be read disturbs neither the
    // bill shown nor that load.
    BillText read = readBillFileText(path);
    if (!read.error.isEmpty()) {
        m_services.warnings.warn(
            this, QStringLiteral("「%1」を開けませんでした: %2").arg(QFileInfo(path).fileName(), read.error));
        return false;
    }
    stopLoading();
    // A bill of more than a few thousand lines is weighed off the window's thread.
    if (read.text.size() > (std::size_t{1} << 18)) {
        // Reached for texts above 1 << 18, that is 262,144 bytes. The text is moved out of `read`,
        // so nothing after this may use it.
        startLoading(path, std::move(read.text));
        return true;
    }
    m_model.setLines(bill::readBillText(read.text));
    m_path = path;
    m_recent.add(path);
    showTitle();
    sayOpened();
    return true;
}

// Counts the lines whose answer carries an error. Both m_path and the model are read here, so they
// must already be those of the new bill.
void BillWindow::sayOpened()
{
    const QString path = m_path;
    int faulty = 0;
    for (int r = 0; r < m_model.rowCount(); ++r)
        faulty += m_model.answer(r).error.empty() ? 0 : 1;
    say(faulty == 0 ? QStringLiteral("開きました: %1（%2 行）").arg(QFileInfo(path).fileName()).arg(m_model.rowCount())
                    : QStringLiteral("開きました: %1（%2 行、うち %3 行にエラー）")
                          .arg(QFileInfo(path).fileName())
                          .arg(m_model.rowCount())
                          .arg(faulty));
}

bool BillWindow::save()
{
    return m_path.isEmpty() ? saveAs() : saveTo(m_path);
}

bool BillWindow::saveAs()
{
    const QString path = m_dialogs.fileToSave(this, m_path.isEmpty() ? QStringLiteral("部材表.csv") : m_path);
    return !path.isEmpty() && saveTo(path);
}

// The path, the clean mark and the title change only after the write succeeded; on failure the
// bill stays modified under its old name. setClean() comes before showTitle(), which reads the
// mark.
bool BillWindow::saveTo(const QString& path)
{
    const QString why = writeBillFile(path, m_model.fileLines());
    if (!why.isEmpty()) {
        m_services.warnings.warn(
            this, QStringLiteral("「%1」を保存できませんでした: %2").arg(QFileInfo(path).fileName(), why));
        return false;
    }
    m_path = path;
    m_recent.add(path);
    m_model.undoStack().setClean();
    showTitle();
    say(QStringLiteral("保存しました: %1").arg(QFileInfo(path).fileName()));
    return true;
}

// The load is stopped and m_autosave told to discard only once the changes are settled; after
// Cancel the window goes on as before.
void BillWindow::closeEvent(QCloseEvent* event)
{
    if (settleUnsaved()) {
        stopLoading();
        m_autosave->discard();
        event->accept();
    } else {
        event->ignore();
    }
}

bool BillWindow::isLoading() const
{
    return m_loader->running();
}

void BillWindow::startLoading(const QString& path, std::string text)
{
    m_loadingPath = path;
    // The bill shown stays as it is until the new one is weighed: nothing may change it meanwhile.
    centralWidget()->setEnabled(false);
    // These three stay usable during a load because the methods behind them, newBill, openFile and
    // closeEvent, stop it before they go on.
    const QStringList open = {QStringLiteral("mnuNew"), QStringLiteral("mnuOpen"), QStringLiteral("mnuClose")};
    // Only actions enabled at this moment are noted, so finishLoading does not switch on one that
    // was off before, such as undo on an empty stack. Actions that carry a menu are left alone, or
    // the three entries above could not be reached through it.
    for (QAction* action : findChildren<QAction*>())
        if (action->isEnabled() && !action->menu() && !open.contains(action->objectName())) {
            action->setEnabled(false);
            m_heldActions.emplace_back(action);
        }
    // A range of 0 to 0 makes a busy bar without a percentage, until the first progress report
    // sets a real range.
    m_progress->setRange(0, 0);
    m_progressDelay->start();
    say(QStringLiteral("読み込み中: %1…").arg(QFileInfo(path).fileName()));
    m_loader->start(std::move(text));
}

// A cancelled load gives the window back through finishLoading(), just as a completed one does.
// m_loadingPath is not cleared there, so the message can still name the file.
void BillWindow::stopLoading()
{
    if (!isLoading())
        return;
    m_loader->cancel();
    finishLoading();
    say(QStringLiteral("読み込みを取り消しました: %1").arg(QFileInfo(m_loadingPath).fileName()));
}

void BillWindow::finishLoading()
{
    m_progressDelay->stop();
    m_progress->hide();
    centralWidget()->setEnabled(true);
    // These are guarded pointers, so an action deleted in the meantime is null and skipped. They
    // are enabled before the new lines go in, so that a canUndoChanged sent by that change has the
    // last word on undo and redo.
    for (const QPointer<QAction>& action : m_heldActions)
        if (action)
            action->setEnabled(true);
    m_heldActions.clear();
    BillModel::WeighedBill weighed = m_loader->take();
    // Nothing when the weighing was stopped.
    if (weighed.lines.empty())
        return;
    m_loader->discard(m_model.setWeighedBill(std::move(weighed)));
    // The new path is taken only now. During the load the question about unsaved changes can still
    // save the old bill, and that has to go to the old file.
    m_path = m_loadingPath;
    showTitle();
    sayOpened();
    // Sent last, so a listener finds the new lines, path and title in place.
    emit loaded();
}

void BillWindow::addPiece(const bill::Line& piece)
{
    // Counted before the insertion, the number of rows is the index the new line will have.
    const int row = m_model.rowCount();
    m_model.insertLines(row, {piece});
    m_table->selectionModel()->setCurrentIndex(m_model.index(row, BillModel::Kind),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(m_model.index(row, BillModel::Kind));
    QStringList said;
    // The loop runs over addresses so that the length can be told from the other fields and get
    // its unit: a length of 2500 is said as "2500 mm". Empty fields are skipped.
    for (const std::string* text : {&piece.kind, &piece.size, &piece.length, &piece.material})
        if (!text->empty())
            said << QString::fromStdString(*text) + (text == &piece.length ? QStringLiteral(" mm") : QString());
    // Read after the insertion, when the line has its row. A piece that could not be weighed stays
    // in the bill all the same, and its error is said in place of the weight.
    const bill::LineAnswer& answer = m_model.answer(row);
    said << (answer.weighed() ? QString::fromStdString(answer.lineWeight()) + QStringLiteral(" kg")
                              : QStringLiteral("（%1）").arg(QString::fromStdString(answer.error)));
    say(QStringLiteral("%1 行目に追加しました: %2").arg(row + 1).arg(said.join(u' ')));
}

namespace {

const QString titleKey = QStringLiteral("bill/title");

// The program's settings, whichever program or test opens the window.
std::unique_ptr<QSettings> programSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Tavrilo"), QStringLiteral("Tavrilo"));
}

} // namespace

void BillWindow::buildPrinting()
{
    auto* bar = addToolBar(QStringLiteral("件名"));
    bar->setObjectName(QStringLiteral("tbrKenmei"));
    bar->setMovable(false);
    auto* caption = new QLabel(QStringLiteral("件名(&J): "), bar);
    m_title = new QLineEdit(bar);
    m_title->setObjectName(QStringLiteral("TextKenmei"));
    m_title->setAccessibleName(QStringLiteral("件名"));
    m_title->setToolTip(QStringLiteral("印刷するページの見出し"));
    caption->setBuddy(m_title);
    bar->addWidget(caption);
    bar->addWidget(m_title);
    // setText does not send textEdited, so putting the stored title back does not write it to the
    // settings again.
    m_title->setText(programSettings()->value(titleKey).toString());
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& text) {
        const auto settings = programSettings();
        settings->setValue(titleKey, text);
        // Writes at once instead of at some later time, so that status() already tells whether the
        // title could be stored.
        settings->sync();
        if (settings->status() != QSettings::NoError)
            say(QStringLiteral("件名を設定に保存できませんでした"));
    });

    // Printing goes above 閉じる, in a group of its own.
    QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("mnuBillFile"));
    QAction* close = findChild<QAction*>(QStringLiteral("mnuClose"));
    const QList<QAction*> actions = file->actions();
    const qsizetype at = actions.indexOf(close);
    // When a separator stands right above 閉じる, the new group goes above that separator, which
    // gives: separator, preview, print, PDF, separator, 閉じる. Without one the group goes straight
    // above 閉じる.
    QAction* before = at > 0 && actions[at - 1]->isSeparator() ? actions[at - 1] : close;
    struct Entry {
        const char* name;
        const char* text;
        QKeySequence key;
        std::function<void()> run;
    };
    const Entry entries[] = {
        {"mnuPrintPreview", "印刷プレビュー(&V)…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
         [this] { printPreview(); }},
        {"mnuPrint", "印刷(&P)…", QKeySequence::Print, [this] { print(); }},
        {"mnuExportPdf", "PDFに書き出す(&E)…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), [this] { exportPdf(); }},
    };
    file->insertSeparator(before);
    for (const Entry& e : entries) {
        auto* action = new QAction(QString::fromUtf8(e.text), file);
        action->setObjectName(QString::fromUtf8(e.name));
        action->setShortcut(e.key);
        connect(action, &QAction::triggered, this, e.run);
        file->insertAction(before, action);
    }
}

QString BillWindow::billTitle() const
{
    return m_title->text();
}

bool BillWindow::exportPdf()
{
    // The PDF is proposed in the bill's own folder. completeBaseName() drops only the last suffix,
    // so a.v2.csv suggests a.v2.pdf.
    const QString suggested =
        m_path.isEmpty()
            ? QStringLiteral("部材表.pdf")
            : QFileInfo(m_path).dir().filePath(QFileInfo(m_path).completeBaseName() + QStringLiteral(".pdf"));
    const QString path = m_dialogs.pdfToWrite(this, suggested);
    if (path.isEmpty())
        return false;
    const QString why = writeBillPdf(m_model, billTitle(), QDate::currentDate(), path);
    if (!why.isEmpty()) {
        m_services.warnings.warn(
            this, QStringLiteral("「%1」に書き出せませんでした: %2").arg(QFileInfo(path).fileName(), why));
        return false;
    }
    say(QStringLiteral("PDFに書き出しました: %1").arg(QFileInfo(path).fileName()));
    return true;
}

bool BillWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The page is set up before the printer is chosen, so the choice starts from the sheet's paper
    // and margins. BillSheet measures the device only when it prints, and so fits whatever was
    // chosen.
    BillSheet::setUpPage(printer);
    printer.setDocName(billTitle().trimmed().isEmpty() ? QStringLiteral("部材表") : billTitle().trimmed());
    if (!m_dialogs.choosePrinter(this, printer))
        return false;
    const QString why = BillSheet(m_model, billTitle(), QDate::currentDate()).print(printer);
    if (!why.isEmpty()) {
        m_services.warnings.warn(this, QStringLiteral("印刷できませんでした: ") + why);
        return false;
    }
    say(QStringLiteral("印刷しました"));
    return true;
}

bool BillWindow::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    BillSheet::setUpPage(printer);
    // One sheet serves the whole preview, so its title and date stay the same however often it is
    // drawn.
    const BillSheet sheet(m_model, billTitle(), QDate::currentDate());
    QString why;
    // Each drawing overwrites `why`, so with several drawings the last one decides the result. The
    // callback holds `sheet` and `why` by reference and must not be called after this method has
    // returned.
    m_dialogs.preview(this, printer, [&](QPrinter& shown) { why = sheet.print(shown); });
    if (!why.isEmpty()) {
        m_services.warnings.warn(this, QStringLiteral("印刷プレビューを表示できませんでした: ") + why);
        return false;
    }
    return true;
}

} // namespace tav::ui
