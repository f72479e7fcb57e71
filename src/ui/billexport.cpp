/*
 * Runs a bill through the batch and writes the resulting CSV to a file. The lines go into one
 * temporary file as saved text, the batch reads that and fills a second, and the second is read
 * back into a string. The target is touched only after all of this has succeeded.
 */
#include "billexport.h"

#include "bill/batch.h"
#include "billfileio.h"

#include <cstdio>
#include <memory>

namespace tav::ui {

namespace {

// Lets each early return close the files; unique_ptr doesn't call it for a null pointer.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::optional<std::string> weighedText(const std::vector<bill::FileLine>& lines)
{
    // The batch reads and writes streams; unnamed temporary files are the
    // streams every platform has.
    const File in(std::tmpfile());
    const File out(std::tmpfile());
    if (!in || !out)
        return std::nullopt;
    const std::string saved = "\xEF\xBB\xBF" + bill::billText(lines, "\r\n");
    if (std::fwrite(saved.data(), 1, saved.size(), in.get()) != saved.size() || std::fflush(in.get()) != 0)
        return std::nullopt;
    // The batch must read from the start, and a stream needs repositioning between writing and
    // reading.
    std::rewind(in.get());
    if (bill::runBatch(in.get(), out.get(), bill::Format::Csv).failure != bill::BatchOutcome::Failure::None)
        return std::nullopt;
    std::rewind(out.get());
    std::string text;
    char piece[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(piece, 1, sizeof piece, out.get())) > 0)
        text.append(piece, read);
    // A zero from fread means either the end or an error; only ferror tells which.
    if (std::ferror(out.get()))
        return std::nullopt;
    return text;
}

QString writeWeighedFile(const QString& path, const std::vector<bill::FileLine>& lines)
{
    const std::optional<std::string> text = weighedText(lines);
    if (!text)
        return QStringLiteral("重量を計算した結果を一時ファイルに書けませんでした");
    return writeWhole(path, QByteArray::fromStdString(*text), QStringLiteral("書き出し先"));
}

} // namespace tav::ui
