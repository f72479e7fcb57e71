/*
 * Reads bill files into lines and writes bytes to disk whole. A path goes through readBillFileText
 * to decodeBillBytes, which settles the encoding, and the UTF-8 text is then split into lines;
 * readBillBytes joins at the decoding step. Failures travel as message strings, where empty means
 * success, so callers must test the error before using the lines.
 */
#include "billfileio.h"

#include "bill/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace tav::ui {

namespace {

constexpr char utf8Mark[] = "\xEF\xBB\xBF";

const QString unreadable = QStringLiteral("文字コードを読み取れません。UTF-8 か Shift_JIS (CP932) で保存してください");

// The text when every byte decodes. The decoder is not moved: a moved
// decoder of the system's conversion library forgets its errors.
std::optional<QString> decoded(QStringDecoder& decoder, QByteArrayView bytes)
{
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

BillText decodeBillBytes(const QByteArray& bytes)
{
    // A zero byte also catches UTF-16 without a mark, where a comma is the bytes 2C 00.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0'))
        return {{}, QStringLiteral("UTF-16 のファイルは読めません。UTF-8 か Shift_JIS (CP932) で保存してください")};
    // Most bills are UTF-8: taken as they are, without a round trip through QString.
    const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // Only a view: the three bytes of the mark are skipped without copying the rest.
    const std::string_view body = raw.starts_with(std::string_view(utf8Mark)) ? raw.substr(3) : raw;
    if (bill::isUtf8(body))
        return {std::string(body), {}};
    std::optional<QString> text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // A file with the mark declares itself UTF-8, so bad bytes in it are an error and CP932 is not
    // tried.
    if (bytes.startsWith(utf8Mark)) {
        text = decoded(utf8, QByteArrayView(bytes).sliced(3));
        if (!text)
            return {{}, QStringLiteral("UTF-8 として読めない文字があります")};
    } else {
        // UTF-8 comes before CP932 because many UTF-8 sequences would also decode as CP932, into
        // wrong characters.
        text = decoded(utf8, bytes);
        if (!text) {
            QStringDecoder cp932("CP932");
            // Where the platform offers no CP932 converter, text stays empty and the general
            // message is returned.
            if (cp932.isValid())
                text = decoded(cp932, bytes);
        }
        if (!text)
            return {{}, unreadable};
    }
    return {text->toStdString(), {}};
}

BillText readBillFileText(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("ファイルが見つかりません")};
    if (info.isDir())
        return {{}, QStringLiteral("ファイルではなくフォルダです")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, info.isReadable() ? file.errorString() : QStringLiteral("読み取りの許可がありません")};
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got, so a read that broke off shows only in the file's error
    // state.
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    return decodeBillBytes(bytes);
}

ReadBill readBillBytes(const QByteArray& bytes)
{
    BillText read = decodeBillBytes(bytes);
    if (!read.error.isEmpty())
        return {{}, read.error};
    return {bill::readBillText(read.text), {}};
}

ReadBill readBillFile(const QString& path)
{
    BillText read = readBillFileText(path);
    if (!read.error.isEmpty())
        return {{}, read.error};
    return {bill::readBillText(read.text), {}};
}

QString writeWhole(const QString& path, const QByteArray& bytes, const QString& place)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    // Checked before opening so that the user gets a specific message instead of the system's.
    if (!folder.isDir())
        return place + QStringLiteral("のフォルダがありません");
    if (info.isDir())
        return QStringLiteral("同じ名前のフォルダがあります");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return folder.isWritable() ? file.errorString() : place + QStringLiteral("に書き込む許可がありません");
    // A short write, such as on a full disk, ends without a commit, and QSaveFile then leaves the
    // old file alone.
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    // The old file is replaced only here, so a failure up to this point keeps it.
    if (!file.commit())
        return file.errorString();
    return {};
}

QString writeBillFile(const QString& path, const std::vector<bill::FileLine>& lines)
{
    // The mark goes in front of the text, and decodeBillBytes drops it again on reading.
    QByteArray bytes(utf8Mark);
    bytes += QByteArray::fromStdString(bill::billText(lines, "\r\n"));
    return writeWhole(path, bytes, QStringLiteral("保存先"));
}

} // namespace tav::ui
