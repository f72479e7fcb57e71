#pragma once
// The bill of materials: a table of pieces over a BillModel, the totals
// below it and a status line. Every change goes through the model's undo
// stack; the stack's clean state is the file's saved state, which the
// title bar shows. Questions to the user (which file, which price, whether
// to save) go through BillDialogs, so that tests can answer them.

#include "billautosave.h"
#include "billmodel.h"
#include "recentfiles.h"
#include "services.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QProgressBar;
class QLineEdit;
class QPrinter;
class QTableView;
class QTableWidget;
class QTimer;

namespace tav::ui {

class BillLoader;

class BillDialogs {
public:
    enum class Unsaved { Save, Discard, Cancel };
    virtual ~BillDialogs() = default;
    virtual Unsaved askUnsaved(QWidget* window, const QString& fileName) = 0;
    // Empty when the user cancels.
    virtual QString fileToOpen(QWidget* window) = 0;
    virtual QString fileToSave(QWidget* window, const QString& suggested) = 0;
    // The price for the selected lines; nothing when cancelled.
    virtual std::optional<QString> askPrice(QWidget* window, const QString& current) = 0;
    // Where to write the bill with its weights; empty when cancelled.
    virtual QString fileToExport(QWidget* window, const QString& suggested) { return fileToSave(window, suggested); }
    // The PDF to write; empty when cancelled.
    virtual QString pdfToWrite(QWidget* window, const QString& suggested) { return fileToSave(window, suggested); }
    // The printer and its settings; false when cancelled.
    virtual bool choosePrinter(QWidget*, QPrinter&) { return false; }
    // The pages that `paint` draws on the printer, shown until the user closes them.
    virtual void preview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) {}
};

// Message and file boxes of the platform.
class StandardBillDialogs final : public BillDialogs {
public:
    Unsaved askUnsaved(QWidget* window, const QString& fileName) override;
    QString fileToOpen(QWidget* window) override;
    QString fileToSave(QWidget* window, const QString& suggested) override;
    std::optional<QString> askPrice(QWidget* window, const QString& current) override;
    QString fileToExport(QWidget* window, const QString& suggested) override;
    QString pdfToWrite(QWidget* window, const QString& suggested) override;
    bool choosePrinter(QWidget* window, QPrinter& printer) override;
    void preview(QWidget* window, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;

private:
    // The platform's save box; a name typed without an ending gets `suffix`.
    static QString fileToWrite(QWidget* window, const QString& caption, const QString& suggested, const QString& filter,
                               const QString& suffix);
};

class BillWindow final : public QMainWindow {
    Q_OBJECT

public:
    // Without `dialogs`, the platform's own boxes.
    explicit BillWindow(Services& services, BillDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~BillWindow() override;

    BillModel& model() { return m_model; }
    // The file shown, empty for a new bill.
    const QString& filePath() const { return m_path; }

    // Each returns false when nothing was done (cancelled or failed; a failure has been said).
    bool newBill();
    bool open();
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // True when the bill may be closed: saved, discarded, or nothing to lose.
    bool settleUnsaved();

    // What the editors offer in a column of a row.
    QStringList completions(int row, int column) const;

    // The selected rows to the clipboard for a spreadsheet, and a
    // spreadsheet's rows below the current row, as one step.
    void copyRows();
    bool pasteRows();
    // Every line sorted by a column, as one step.
    void sortBy(int column, Qt::SortOrder order);
    // The bill with its weights and totals, as the batch writes them.
    bool exportWeighed();
    bool exportTo(const QString& path);
    // Opens a file of the recent list; a file that is gone leaves the list.
    bool openRecent(const QString& path);
    // Takes the copy a crash left as unsaved changes; false when there is none.
    bool restoreAutosaved();
    BillAutosave& autosave() { return *m_autosave; }
    RecentFiles& recentFiles() { return m_recent; }
    // True while a large bill opened is being weighed off the window's thread.
    bool isLoading() const;
    // A piece from a calculator window, added at the end as one undo step.
    void addPiece(const bill::Line& piece);
    // The 件名 that heads the printed pages, kept with the program's settings.
    QString billTitle() const;
    // Each returns false when nothing was printed (cancelled or failed; a failure has been said).
    bool printPreview();
    bool print();
    bool exportPdf();

signals:
    // A bill weighed off the window's thread is shown.
    void loaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showTotals();
    void showTitle();
    std::vector<int> selectedRows() const;
    void insertRow();
    void deleteRows();
    void duplicateRows();
    void moveRows(int by);
    void setPrice();
    void say(const QString& text);
    void sayOpened();
    void startLoading(const QString& path, std::string text);
    void finishLoading();
    void stopLoading();
    void buildDataMenus();
    void buildPrinting();

    Services& m_services;
    std::unique_ptr<StandardBillDialogs> m_ownDialogs;
    BillDialogs& m_dialogs;
    BillModel m_model;
    QTableView* m_table = nullptr;
    QTableWidget* m_totals = nullptr;
    QString m_path;
    BillLoader* m_loader = nullptr;
    QString m_loadingPath;
    QProgressBar* m_progress = nullptr;
    QTimer* m_progressDelay = nullptr;
    std::vector<QPointer<QAction>> m_heldActions; // disabled while a bill is weighed
    std::unique_ptr<BillAutosave> m_autosave;
    RecentFiles m_recent{m_services.keepsRecentFiles};
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QLineEdit* m_title = nullptr;
};

} // namespace tav::ui
