#pragma once
// The bill window's dialogs answered by a test: each gives what the test set
// and keeps what the window offered.

#include "ui/billwindow.h"

#include <QPageLayout>
#include <QPrinter>
#include <QStringList>

#include <functional>
#include <optional>

namespace tav::test {

class FakeBillDialogs final : public ui::BillDialogs {
public:
    explicit FakeBillDialogs(Unsaved answer = Unsaved::Cancel) : unsaved(answer) {}

    Unsaved askUnsaved(QWidget*, const QString& fileName) override
    {
        asked << fileName;
        return unsaved;
    }
    QString fileToOpen(QWidget*) override { return openPath; }
    QString fileToSave(QWidget*, const QString&) override { return savePath; }
    std::optional<QString> askPrice(QWidget*, const QString&) override { return price; }
    QString fileToExport(QWidget*, const QString& suggested) override
    {
        suggestedExport = suggested;
        return exportPath;
    }
    QString pdfToWrite(QWidget*, const QString& suggested) override
    {
        suggestedPdf = suggested;
        return pdfPath;
    }
    // The printer writes a PDF to `printerPath`; none set, the user cancels.
    bool choosePrinter(QWidget*, QPrinter& printer) override
    {
        printerPage = printer.pageLayout();
        if (printerPath.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printerPath);
        return true;
    }
    // As the preview draws its pages, here into `printerPath`, when set.
    void preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override
    {
        printerPage = printer.pageLayout();
        ++previews;
        if (printerPath.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printerPath);
        paint(printer);
    }

    Unsaved unsaved;
    QStringList asked; // the files asked about, in order
    QString openPath;
    QString savePath;
    std::optional<QString> price;
    QString exportPath;
    QString suggestedExport;
    QString pdfPath;
    QString suggestedPdf;
    QString printerPath;
    QPageLayout printerPage;
    int previews = 0;
};

} // namespace tav::test
