#pragma once
// Bill files on disk: read as UTF-8 (with or without its mark) or as the
// CP932 that Japanese spreadsheets save, written as UTF-8 with the mark and
// CR LF through a save file, so that a failed save leaves the old file.

#include "bill/billfile.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace tav::ui {

struct ReadBill {
    std::vector<bill::FileLine> lines;
    QString error; // why the file could not be read; empty when it was
};

// The text of a file's bytes as UTF-8, or why it cannot be read.
ReadBill readBillBytes(const QByteArray& bytes);
ReadBill readBillFile(const QString& path);

// The same, before its records are read: the file's text as UTF-8 without its mark.
struct BillText {
    std::string text;
    QString error;
};
BillText decodeBillBytes(const QByteArray& bytes);
BillText readBillFileText(const QString& path);
// Empty when written; otherwise why not.
QString writeBillFile(const QString& path, const std::vector<bill::FileLine>& lines);

// Writes `bytes` to `path` whole or not at all, so that a failure leaves the
// old file as it was: empty when written; otherwise why not, naming the
// place as `place` ("保存先", "書き出し先").
QString writeWhole(const QString& path, const QByteArray& bytes, const QString& place);

} // namespace tav::ui
