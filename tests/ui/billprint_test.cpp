// The printed bill: its pages read back from a PDF as text (every line,
// every total, the header and column headers of each page), how lines are
// cut into pages, and the window's print, preview and PDF actions with the
// 件名 kept in the settings.

#include "bill/totaltexts.h"
#include "fakebilldialogs.h"
#include "testsupport.h"
#include "ui/billprint.h"
#include "ui/billwindow.h"
#include "ui/controls.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tav;
using ui::BillModel;
using ui::BillSheet;

namespace {

using test::q;

bill::FileLine line(const char* kind, const char* size, const char* length, const char* quantity,
                    const char* material = "", const char* note = "", const char* price = "")
{
    return {{kind, size, length, quantity, material, note, price}, {}, {}};
}

// A bill of every kind of line: sections, a pipe, a plate, priced and
// unpriced, several materials, a refused line and a Japanese note; the
// lengths differ so that no two rows read alike.
std::vector<bill::FileLine> mixedBill(int count)
{
    std::vector<bill::FileLine> lines;
    for (int i = 0; i < count; ++i) {
        const std::string length = std::to_string(1000 + 10 * i);
        const std::string quantity = std::to_string(1 + i % 7);
        const std::string note = "piece " + std::to_string(i);
        auto add = [&](const char* kind, const char* size, std::string len, const char* material, std::string text,
                       const char* price) {
            lines.push_back({{kind, size, std::move(len), quantity, material, std::move(text), price}, {}, {}});
        };
        switch (i % 8) {
        case 0:
            add("angle", "L75x75x6", length, "", note, "");
            break;
        case 1:
            add("channel", "C150x75x6.5", length, "SS400", note, "120");
            break;
        case 2:
            add("h-beam", "H200x100x5.5/8", length, "", "手すり " + std::to_string(i), "95.5");
            break;
        case 3:
            add("pipe", "100A", length, "STPG 40", note, "");
            break;
        case 4:
            add("square-1", ("A=" + std::to_string(100 + i) + " B=200 t=10").c_str(), "", "SUS201-305", note, "300");
            break;
        case 5:
            add("flat-bar", "FB6x50", length, "", note, "");
            break;
        case 6:
            // Refused: no such quantity.
            lines.push_back({{"angle", "L75x75x6", length, "0", "", note, ""}, {}, {}});
            break;
        default:
            add("round-bar", "φ22", length, "SUS201-305", note, "300");
            break;
        }
    }
    return lines;
}

// Runs of blanks as one, no blanks at the ends.
QString squeezed(const QString& text)
{
    return text.simplified();
}

// A PDF's text layer names an ideograph whose glyph the font shares with a
// radical by that radical (工 read back as U+2F2F, 長 as U+2ED1): the page
// shows the ideograph, so the words are compared as their ideographs.
QString ideographs(QString text)
{
    // The radicals of the supplement that have no decomposition of their own.
    const std::pair<char16_t, char16_t> supplement[] = {{u'\u2ED1', u'長'}, {u'\u2EC4', u'西'}, {u'\u2EDD', u'食'}};
    for (const auto& [radical, ideograph] : supplement)
        text.replace(QChar(radical), QChar(ideograph));
    // The Kangxi radicals decompose to their ideographs.
    for (QChar& c : text)
        if (c.unicode() >= 0x2F00 && c.unicode() <= 0x2FD5)
            c = QString(c).normalized(QString::NormalizationForm_KC).front();
    return text;
}

QString unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The pages of a PDF as pdftotext finds their words, each page as its
// lines from top to bottom: the words at one height, from left to right,
// with a blank where the page has a gap between them.
std::vector<QStringList> pdfPages(const QString& path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        qFatal("pdftotext is missing: scripts/deps.sh installs poppler-utils, which this test needs");
    QProcess run;
    run.start(pdftotext,
              {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        qFatal("pdftotext failed on %s: %s", qPrintable(path), run.readAllStandardError().constData());
    const QString xhtml = QString::fromUtf8(run.readAllStandardOutput());
    static const QRegularExpression wordPattern(QStringLiteral(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="[-0-9.]+">([^<]*)</word>)re"));
    struct Word {
        double left, top, right;
        QString text;
    };
    std::vector<QStringList> pages;
    const QStringList pageTexts = xhtml.split(QStringLiteral("<page "));
    for (qsizetype p = 1; p < pageTexts.size(); ++p) {
        std::vector<Word> words;
        for (auto m = wordPattern.globalMatch(pageTexts[p]); m.hasNext();) {
            const auto w = m.next();
            words.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                             ideographs(unescaped(w.captured(4)))});
        }
        std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.top < b.top; });
        QStringList lines;
        for (std::size_t i = 0; i < words.size();) {
            // One line: the words within a point of the first one's height.
            std::size_t end = i;
            while (end < words.size() && words[end].top - words[i].top < 1.0)
                ++end;
            std::vector<Word> line(words.begin() + static_cast<std::ptrdiff_t>(i),
                                   words.begin() + static_cast<std::ptrdiff_t>(end));
            std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
            QString text = line.front().text;
            for (std::size_t k = 1; k < line.size(); ++k)
                text += (line[k].left - line[k - 1].right > 0.5 ? QStringLiteral(" ") : QString()) + line[k].text;
            lines << squeezed(text);
            i = end;
        }
        pages.push_back(lines);
    }
    return pages;
}

// What one row of a bill prints: its texts in the printed columns, the
// message of a refused line in place of its answers.
QString printedRow(const BillModel& model, int row)
{
    QStringList cells;
    for (int c : BillSheet::columns()) {
        if (!model.message(row).isEmpty() && c >= BillModel::UnitMass)
            break;
        const QString text = model.index(row, c).data().toString();
        if (!text.isEmpty())
            cells << text;
    }
    if (!model.message(row).isEmpty())
        cells << model.message(row);
    return squeezed(cells.join(u' '));
}

// The column headers print their units under the captions.
QStringList columnHeaders()
{
    return {q("種類 寸法 長さ 本数 材質 備考 単位質量 1本の重量 重量 単価 金額"),
            q("(mm) (kg/m) (kg) (kg) (円/kg) (円)")};
}

// The rows of the totals block as printed: per material, then overall.
QStringList printedTotals(const BillModel& model)
{
    QStringList rows;
    const auto add = [&rows](const QString& name, const bill::Totals::Material& m) {
        const bill::TotalTexts t = bill::totalTexts(m);
        rows << squeezed(QStringList{name, QString::fromStdString(t.error.empty() ? t.kg : t.error),
                                     QString::fromStdString(t.tonnes), QString::fromStdString(t.yen)}
                             .join(u' '));
    };
    model.totals().forEachMaterial([&](const bill::Totals::Material& m) { add(QString::fromStdString(m.name), m); });
    add(q("合計"), model.totals().overallTotal());
    return rows;
}

std::vector<ui::SheetPage> paginate(const BillModel& model)
{
    QPdfWriter writer(QStringLiteral("/dev/null"));
    writer.setResolution(600);
    BillSheet::setUpPage(writer);
    return BillSheet(model, q("件名"), QDate(2026, 1, 2)).paginate(writer);
}

// How many lines of the mixed bill the first page holds.
int firstPageLines()
{
    BillModel model;
    model.setLines(mixedBill(400));
    return paginate(model).front().lines;
}

// Types as a Japanese input method commits its text.
void type(QWidget* box, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

} // namespace

class BillPrintTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_shell;
    ui::Services m_services{m_warnings, m_shell, {".", ","}};
    test::FakeBillDialogs m_dialogs{ui::BillDialogs::Unsaved::Discard};
    std::unique_ptr<ui::BillWindow> m_window;

    QString path(const char* name) { return m_dir.filePath(q(name)); }
    QLineEdit* titleBox() { return test::control<QLineEdit>(m_window.get(), QStringLiteral("TextKenmei")); }
    void openWindow()
    {
        m_window = std::make_unique<ui::BillWindow>(m_services, &m_dialogs);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Checks the pages of a PDF of `model` with the title `title` printed today: the
    // page headers, then every line once and in order, then the totals. Where
    // the pages break depends on the printer's resolution.
    void checkPrinted(const QString& pdf, const BillModel& model, const QString& title)
    {
        const std::vector<QStringList> pages = pdfPages(pdf);
        QVERIFY(!pages.empty());
        const QString date = BillSheet::dateText(QDate::currentDate());
        QStringList body;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            QCOMPARE(pages[p].value(0),
                     squeezed(QStringLiteral("%1 %2 %3 / %4").arg(title, date).arg(p + 1).arg(pages.size())));
            QCOMPARE(pages[p].mid(1, 2), columnHeaders());
            body += pages[p].mid(3);
        }
        QStringList expected;
        for (int r = 0; r < model.rowCount(); ++r)
            expected << printedRow(model, r);
        expected << q("合計") << q("材質 重量(kg) 重量(t) 金額(円)") << printedTotals(model);
        QCOMPARE(body, expected);
    }

private slots:
    void initTestCase()
    {
        test::quietOffscreenNotes();
        // The 件名 goes to a settings file of the tests' own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // The PDF's text reads back only from the IPA font (see tests/CMakeLists.txt);
        // scripts/deps.sh installs it, a desktop with Noto Sans CJK JP alone may not have it.
        const QString family = QFontInfo(ui::windowFont(8)).family();
        if (!family.contains(QStringLiteral("IPA")))
            QSKIP(qPrintable(QStringLiteral("the window font is %1, whose digits the PDF's text loses").arg(family)));
    }
    void init()
    {
        QSettings(QStringLiteral("Tavrilo"), QStringLiteral("Tavrilo")).remove(QStringLiteral("bill/title"));
        m_warnings.texts.clear();
        m_dialogs = test::FakeBillDialogs{ui::BillDialogs::Unsaved::Discard};
    }
    void cleanup() { m_window.reset(); }

    // A bill of three pages, every text of it read back from the PDF on the page it belongs to.
    void threePages()
    {
        const int perPage = firstPageLines();
        QVERIFY(perPage > 20);
        BillModel model;
        model.setLines(mixedBill(2 * perPage + perPage / 2));
        const std::vector<ui::SheetPage> layout = paginate(model);
        QCOMPARE(layout.size(), std::size_t(3));

        const QString pdf = path("three.pdf");
        QCOMPARE(ui::writeBillPdf(model, q("第2工区 手すり"), QDate(2026, 1, 2), pdf), QString());
        const std::vector<QStringList> pages = pdfPages(pdf);
        QCOMPARE(pages.size(), std::size_t(3));
        int found = 0;
        for (std::size_t p = 0; p < 3; ++p) {
            const QStringList& page = pages[p];
            QCOMPARE(page.value(0), squeezed(QStringLiteral("第2工区 手すり 2026年1月2日 %1 / 3").arg(p + 1)));
            QCOMPARE(page.mid(1, 2), columnHeaders());
            // The lines of the page, in order, right under the headers.
            const ui::SheetPage& sheet = layout[p];
            for (int r = 0; r < sheet.lines; ++r)
                QCOMPARE(page.value(3 + r), printedRow(model, sheet.firstLine + r));
            found += sheet.lines;
        }
        QCOMPARE(found, model.rowCount());
        // The digits the batch gives: a metre of L75x75x6, and 4 × 1.04 m of C150x75x6.5 at 120 円/kg.
        QCOMPARE(pages[0].value(3), q("angle L75x75x6 1000 1 piece 0 6.85 6.85 6.85"));
        QCOMPARE(pages[0].value(4), q("channel C150x75x6.5 1010 2 SS400 piece 1 18.612 18.798 37.596 120 4512"));
        // A refused line prints why.
        QCOMPARE(pages[0].value(3 + 6), q("angle L75x75x6 1060 0 piece 6 数量は1以上の整数で入力してください: 0"));

        // The totals close the last page, as the window shows them.
        const QStringList totals = printedTotals(model);
        QCOMPARE(totals.size(), 4); // SS400, STPG, SUS201-305, overall
        const QStringList& last = pages[2];
        QCOMPARE(last.mid(3 + layout[2].lines), QStringList({q("合計"), q("材質 重量(kg) 重量(t) 金額(円)")}) + totals);
    }

    // An empty bill is one page: the headers and a total of nothing.
    void emptyBill()
    {
        BillModel model;
        const QString pdf = path("empty.pdf");
        QCOMPARE(ui::writeBillPdf(model, QString(), QDate(2026, 12, 23), pdf), QString());
        const std::vector<QStringList> pages = pdfPages(pdf);
        QCOMPARE(pages.size(), std::size_t(1));
        QCOMPARE(pages[0], QStringList({q("部材表 2026年12月23日 1 / 1")}) + columnHeaders() +
                               QStringList({q("合計"), q("材質 重量(kg) 重量(t) 金額(円)"), q("合計 0 0")}));
    }

    // Lines fill pages in order; the totals never start a page of their own.
    void cutIntoPages()
    {
        const int perPage = firstPageLines();
        struct Case {
            const char* name;
            int lines;
            std::vector<ui::SheetPage> pages;
        };
        // -1: every row of the totals.
        const Case cases[] = {
            {"one line", 1, {{0, 1, 0, -1}}},
            {"two pages' room", 2 * perPage - 10, {{0, perPage, 0, 0}, {perPage, perPage - 10, 0, -1}}},
            // A page full of lines leaves no room for the totals: its last line goes with them.
            {"a full page", perPage, {{0, perPage - 1, 0, 0}, {perPage - 1, 1, 0, -1}}},
            {"a page and one", perPage + 1, {{0, perPage, 0, 0}, {perPage, 1, 0, -1}}},
        };
        for (const Case& c : cases) {
            BillModel model;
            model.setLines(mixedBill(c.lines));
            std::vector<ui::SheetPage> expected = c.pages;
            for (ui::SheetPage& page : expected)
                if (page.totals < 0)
                    page.totals = static_cast<int>(printedTotals(model).size());
            const std::vector<ui::SheetPage> pages = paginate(model);
            QString got;
            for (const ui::SheetPage& page : pages)
                got += QStringLiteral("{%1 %2 %3 %4}")
                           .arg(page.firstLine)
                           .arg(page.lines)
                           .arg(page.firstTotal)
                           .arg(page.totals);
            QVERIFY2(pages == expected, qPrintable(q(c.name) + u' ' + got));
        }
    }

    // A row is as tall as its wrapped cells: long notes leave room for fewer lines.
    void wrappedCellsTakeRoom()
    {
        std::vector<bill::FileLine> lines = mixedBill(400);
        for (bill::FileLine& l : lines)
            l.line.note = "welded to the column base plate with four anchor bolts of M20 and a grout pad under it";
        BillModel model;
        model.setLines(std::move(lines));
        const std::vector<ui::SheetPage> pages = paginate(model);
        QVERIFY(pages.front().lines > 0);
        QVERIFY2(pages.front().lines < firstPageLines(), qPrintable(QString::number(pages.front().lines)));
        // and the long note is printed whole, over several lines of the page
        const QString pdf = path("notes.pdf");
        BillModel one;
        one.setLines({line("angle", "L75x75x6", "5500", "4", "",
                           "welded to the column base plate with four anchor "
                           "bolts of M20 and a grout pad under it")});
        QCOMPARE(ui::writeBillPdf(one, q("x"), QDate(2026, 1, 2), pdf), QString());
        const QString text = pdfPages(pdf).front().join(u' ');
        for (const char* word : {"welded", "anchor", "grout", "pad", "under", "it", "37.676", "150.704"})
            QVERIFY2(text.contains(q(word)), word);
    }

    void menu_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::newRow("preview") << q("mnuPrintPreview") << q("印刷プレビュー(&V)…") << q("Ctrl+Shift+P");
        QTest::newRow("print") << q("mnuPrint") << q("印刷(&P)…") << q("Ctrl+P");
        QTest::newRow("pdf") << q("mnuExportPdf") << q("PDFに書き出す(&E)…") << q("Ctrl+Shift+E");
    }
    void menu()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, keys);
        openWindow();
        auto* file = test::control<QMenu>(m_window.get(), QStringLiteral("mnuBillFile"));
        auto* a = test::control<QAction>(m_window.get(), action);
        const QList<QAction*> actions = file->actions();
        // After the files, before 閉じる.
        QVERIFY(actions.indexOf(a) > actions.indexOf(test::control<QAction>(m_window.get(), q("mnuSaveAs"))));
        QVERIFY(actions.indexOf(a) < actions.indexOf(test::control<QAction>(m_window.get(), q("mnuClose"))));
        QCOMPARE(a->text(), text);
        QCOMPARE(a->shortcut().toString(), keys);
        QCOMPARE(titleBox()->accessibleName(), q("件名"));
    }

    // The key writes the PDF of the bill with the 件名 typed in the window.
    void exportByKey()
    {
        openWindow();
        m_window->model().setLines(mixedBill(12));
        type(titleBox(), q("Site A"));
        m_dialogs.pdfPath = path("bill.pdf");
        QTest::keySequence(m_window.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
        QCOMPARE(m_dialogs.suggestedPdf, q("部材表.pdf"));
        QCOMPARE(m_warnings.texts, QStringList());
        QCOMPARE(m_window->statusBar()->currentMessage(), q("PDFに書き出しました: bill.pdf"));
        checkPrinted(m_dialogs.pdfPath, m_window->model(), q("Site A"));
    }

    // A PDF that cannot be written says why, keeps the old file and the window's texts.
    void exportRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no folder") << q("gone/bill.pdf")
                                   << q("「bill.pdf」に書き出せませんでした: 保存先のフォルダがありません");
        QTest::newRow("a folder") << q("folder.pdf")
                                  << q("「folder.pdf」に書き出せませんでした: 同じ名前のフォルダがあります");
    }
    void exportRefused()
    {
        QFETCH(QString, target);
        QFETCH(QString, warning);
        QVERIFY(QDir(m_dir.path()).mkpath(q("folder.pdf")));
        openWindow();
        m_window->model().setLines(mixedBill(3));
        type(titleBox(), q("kept"));
        m_dialogs.pdfPath = m_dir.filePath(target);
        QVERIFY(!m_window->exportPdf());
        QCOMPARE(m_warnings.texts, QStringList{warning});
        QCOMPARE(titleBox()->text(), q("kept"));
        QCOMPARE(m_window->model().rowCount(), 3);
        QVERIFY(!QFileInfo(m_dir.filePath(target)).isFile());
    }

    // Cancelled, nothing is written and nothing said.
    void exportCancelled()
    {
        const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        openWindow();
        m_window->model().setLines(mixedBill(3));
        QVERIFY(!m_window->exportPdf());
        QVERIFY(!m_window->print());
        QCOMPARE(m_warnings.texts, QStringList());
        QCOMPARE(m_window->statusBar()->currentMessage(), QString());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // Printing and its preview draw the same pages on A4 portrait.
    void printAndPreview_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("print") << false;
        QTest::newRow("preview") << true;
    }
    void printAndPreview()
    {
        QFETCH(bool, preview);
        openWindow();
        m_window->model().setLines(mixedBill(70));
        type(titleBox(), q("工場棟"));
        m_dialogs.printerPath = path(preview ? "preview.pdf" : "printed.pdf");
        QVERIFY(preview ? m_window->printPreview() : m_window->print());
        QCOMPARE(m_warnings.texts, QStringList());
        QCOMPARE(m_dialogs.printerPage.pageSize().id(), QPageSize::A4);
        QCOMPARE(m_dialogs.printerPage.orientation(), QPageLayout::Portrait);
        QCOMPARE(m_dialogs.previews, preview ? 1 : 0);
        checkPrinted(m_dialogs.printerPath, m_window->model(), q("工場棟"));
    }

    // The 件名 is a setting of the program: the next window starts with it.
    void titleKept()
    {
        openWindow();
        QCOMPARE(titleBox()->text(), QString());
        type(titleBox(), q("B棟 鉄骨"));
        m_window.reset();
        openWindow();
        QCOMPARE(titleBox()->text(), q("B棟 鉄骨"));
        QCOMPARE(QSettings(QStringLiteral("Tavrilo"), QStringLiteral("Tavrilo")).value(q("bill/title")).toString(),
                 q("B棟 鉄骨"));
    }
};

QTEST_MAIN(BillPrintTest)
#include "billprint_test.moc"
