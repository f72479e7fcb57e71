#pragma once
// The bill of materials: a table of pieces over a BillModel, the totals
// below it and a status line. Every change goes through the model's undo
// stack; the stack's clean state is the file's saved state, which the
// title bar shows. Questions to the user (which file, which price, whether
// to save) go through BillDialogs, so that tests can answer them.

#include "billmodel.h"
#include "services.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPrinter;
class QTableView;
class QTableWidget;

namespace tav::ui {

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
    // The PDF to write; empty when cancelled.
    virtual QString pdfToWrite(QWidget* window, const QString& suggested) = 0;
    // The printer and its settings; false when cancelled.
    virtual bool choosePrinter(QWidget* window, QPrinter& printer) = 0;
    // The pages that `paint` draws on the printer, shown until the user closes them.
    virtual void preview(QWidget* window, QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
};

// Message and file boxes of the platform.
class StandardBillDialogs final : public BillDialogs {
public:
    Unsaved askUnsaved(QWidget* window, const QString& fileName) override;
    QString fileToOpen(QWidget* window) override;
    QString fileToSave(QWidget* window, const QString& suggested) override;
    std::optional<QString> askPrice(QWidget* window, const QString& current) override;
    QString pdfToWrite(QWidget* window, const QString& suggested) override;
    bool choosePrinter(QWidget* window, QPrinter& printer) override;
    void preview(QWidget* window, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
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

    // The 件名 that heads the printed pages, kept with the program's settings.
    QString billTitle() const;
    // Each returns false when nothing was printed (cancelled or failed; a failure has been said).
    bool printPreview();
    bool print();
    bool exportPdf();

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
    void buildPrinting();

    Services& m_services;
    std::unique_ptr<StandardBillDialogs> m_ownDialogs;
    BillDialogs& m_dialogs;
    BillModel m_model;
    QTableView* m_table = nullptr;
    QTableWidget* m_totals = nullptr;
    QString m_path;
    QLineEdit* m_title = nullptr;
};

} // namespace tav::ui
