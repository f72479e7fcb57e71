// Reading the settings store and finding and starting the system
// information tool: the buffer and terminating-zero rules, the order of the
// two places the tool is registered, and the note when there is none.

#include "testsupport.h"
#include "ui/sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace tav;

// Checks how a program path is read from a settings store and how that program is then found and
// started. A test fills the fake store, or puts programs on the path for the real one, and then
// either asks the store directly or hands it to StartSysInfo together with a shell and a warning
// recorder. What was tried and what was told to the user is read back from the recorders, or from
// a file that the started script leaves behind. Recorders, store and PATH are shared by the rows,
// so init and cleanup must put them back around each one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString unavailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");
// Added by hand to a stored text, because a QString's size does not count its own terminator.
const QChar zero(u'\0');

// A harmless program of the test's own: when it runs it leaves a file of
// its own name and ".ran" beside itself.
bool writeTool(const QString& path)
{
    // The result is not looked at here: if the folder could not be made, opening the file fails
    // next and the caller gets false.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // "$0" is the path the script was started by, so a tool at /x/MSINFO32.EXE leaves
    // /x/MSINFO32.EXE.ran.
    file.write("#!/bin/sh\ntouch \"$0.ran\"\n");
    // Closing writes the buffered script out before it can be run.
    file.close();
    // The execute right is what sets this file apart from the "text" file in startsTheTool, which
    // must fail to start.
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

enum class Holds { Nothing, Tool, Folder }; // what the shared tools folder has as MSINFO32.EXE
// The program expected to reach the shell. It is kept apart from the note, since a try that fails
// gives both a started entry and a note.
enum class Tried { None, Registered, FolderTool };

// One row of locatesTheTool, passed as a single column. What the store says and what the disk
// holds are separate fields, so that a registered folder can lack its tool.
struct LocateCase {
    const char* name;
    QString registered; // the registered program; empty: no such value
    bool folderRegistered;
    Holds folderHolds;
    // The answer the recording shell gives to startProgram.
    bool startSucceeds;
    Tried tried;
    // True when nothing could be tried and also when the one try failed.
    bool note;
};

} // namespace

// Lets a test column carry the struct. It has to stand after the full definition and outside any
// namespace.
Q_DECLARE_METATYPE(LocateCase)

class SysInfoTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder m_warnings;
    test::ShellRecorder m_recorder;
    // The real shell, used by startsTheTool; the other tests of StartSysInfo use the recorder.
    ui::DesktopShell m_desktop;
    test::FakeRegistry m_registry;
    // PATH as it was before the first test, since systemStoreLooksOnThePath overwrites it.
    QByteArray m_path;

private slots:
    void initTestCase() { m_path = qgetenv("PATH"); }
    // Runs before each data row. Replacing the recorder also puts startSucceeds back to true after
    // a row that made starting fail.
    void init()
    {
        m_warnings = {};
        m_recorder = {};
        m_registry.clear();
    }
    // Runs after a failed check too, so a changed PATH cannot leak into the next row.
    void cleanup() { qputenv("PATH", m_path); }

    void getKeyValue_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("isString");
        QTest::addColumn<std::optional<QString>>("expected");
        // Exactly as many characters as the buffer takes: 1023 and a zero make 1024 and fit, 1024
        // and a zero make 1025 and do not.
        const QString full(1024, u'x');
        QTest::newRow("terminating zero left out")
            << QStringLiteral("C:\\T\\tool.exe") + zero << true << std::optional(QStringLiteral("C:\\T\\tool.exe"));
        QTest::newRow("no terminating zero") << QStringLiteral("tool") << true << std::optional(QStringLiteral("tool"));
        // Five characters are stored and four expected, so the text must be taken by its length
        // and not cut at the first zero.
        QTest::newRow("only the last zero") << QStringLiteral("ab") + zero + QStringLiteral("c") + zero << true
                                            << std::optional(QStringLiteral("ab") + zero + QStringLiteral("c"));
        // An empty text is an answer; it must stay distinct from nullopt, which means there is no
        // usable value.
        QTest::newRow("empty, with zero") << QString(zero) << true << std::optional(QString());
        QTest::newRow("empty, nothing stored") << QString() << true << std::optional(QString());
        QTest::newRow("1023 and zero fill the buffer")
            << full.left(1023) + zero << true << std::optional(full.left(1023));
        QTest::newRow("1024 without zero fill the buffer") << full << true << std::optional(full);
        QTest::newRow("1024 and zero do not fit") << full + zero << true << std::optional<QString>();
        QTest::newRow("2000 characters") << QString(1999, u'y') + zero << true << std::optional<QString>();
        QTest::newRow("not a string") << QStringLiteral("tool") + zero << false << std::optional<QString>();
    }
    void getKeyValue()
    {
        QFETCH(QString, stored);
        QFETCH(bool, isString);
        QFETCH(std::optional<QString>, expected);
        m_registry.set(ui::sysInfoKey, ui::sysInfoPathValue, stored, isString);
        // GetKeyValue comes from the base class and reaches the fake's characters through its
        // query override.
        QCOMPARE(m_registry.GetKeyValue(ui::RegistryRoot::LocalMachine, ui::sysInfoKey, ui::sysInfoPathValue),
                 expected);
        // Another name under the same key, and then the same name under another key, must find
        // nothing: both parts identify a value.
        QCOMPARE(m_registry.GetKeyValue(ui::RegistryRoot::LocalMachine, ui::sysInfoKey, u"OTHER"),
                 std::optional<QString>());
        QCOMPARE(m_registry.GetKeyValue(ui::RegistryRoot::LocalMachine, ui::sharedToolsKey, ui::sysInfoPathValue),
                 std::optional<QString>());
    }

    // Which program is tried, with a shell that records: the registered
    // program first and alone, else the tool in the shared tools folder if
    // that file exists, else the note.
    void locatesTheTool_data()
    {
        QTest::addColumn<LocateCase>("c");
        const QString tool = QStringLiteral("/opt/info/tool");
        // 1 + 1998 characters, and the zero added by the test makes 2000, too many to be read. The
        // search must then go on as if no program were registered.
        const QString tooLong = QStringLiteral("/") + QString(1998, u'p');
        const LocateCase cases[] = {
            {"neither value", {}, false, Holds::Nothing, true, Tried::None, true},
            {"registered program", tool, false, Holds::Nothing, true, Tried::Registered, false},
            {"registered program before the folder", tool, true, Holds::Tool, true, Tried::Registered, false},
            {"registered program fails: no second try", tool, true, Holds::Tool, false, Tried::Registered, true},
            {"folder with the tool", {}, true, Holds::Tool, true, Tried::FolderTool, false},
            {"folder without the tool", {}, true, Holds::Nothing, true, Tried::None, true},
            {"tool name is a folder", {}, true, Holds::Folder, true, Tried::None, true},
            {"folder tool fails to start", {}, true, Holds::Tool, false, Tried::FolderTool, true},
            {"2000-character program is not read", tooLong, true, Holds::Tool, true, Tried::FolderTool, false},
            {"2000-character program alone", tooLong, false, Holds::Nothing, true, Tried::None, true},
        };
        for (const LocateCase& c : cases)
            QTest::newRow(c.name) << c;
    }
    void locatesTheTool()
    {
        QFETCH(LocateCase, c);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("tools"));
        // Joined just as the expected path must read, because the started programs are compared as
        // text.
        const QString tool = folder + QDir::separator() + QStringLiteral("MSINFO32.EXE");
        QVERIFY(QDir().mkpath(folder));
        if (c.folderHolds == Holds::Tool)
            QVERIFY(writeTool(tool));
        else if (c.folderHolds == Holds::Folder)
            QVERIFY(QDir().mkpath(tool));
        // An empty text leaves the value out of the store altogether, which is not the same as
        // storing an empty one.
        if (!c.registered.isEmpty())
            m_registry.set(ui::sysInfoKey, ui::sysInfoPathValue, c.registered + zero);
        if (c.folderRegistered)
            m_registry.set(ui::sharedToolsKey, ui::sharedToolsSysInfoValue, folder + zero);
        m_recorder.startSucceeds = c.startSucceeds;

        ui::Services services{m_warnings, m_recorder, {".", ","}, m_registry};
        ui::StartSysInfo(nullptr, services);

        // The whole list is compared, so a second try fails the test. With a registered program
        // that does not start and a tool ready in the folder, the list must still hold the
        // registered one alone.
        QStringList tried;
        if (c.tried == Tried::Registered)
            tried << c.registered;
        else if (c.tried == Tried::FolderTool)
            tried << tool;
        QCOMPARE(m_recorder.started, tried);
        QCOMPARE(m_warnings.notes, c.note ? QStringList{unavailable} : QStringList());
        // A missing tool is told as a plain note, never as a warning.
        QVERIFY(m_warnings.texts.isEmpty());
    }

    // The real shell: the tool the registry names runs; one that is missing
    // or cannot run gives the note.
    void startsTheTool_data()
    {
        QTest::addColumn<bool>("inFolder");   // registered by its folder, else as the program
        QTest::addColumn<QString>("present"); // "tool", "text" (not runnable) or nothing
        QTest::newRow("registered program runs") << false << "tool";
        QTest::newRow("registered program missing") << false << "";
        QTest::newRow("registered program not runnable") << false << "text";
        QTest::newRow("tool in the folder runs") << true << "tool";
        QTest::newRow("tool in the folder not runnable") << true << "text";
    }
    void startsTheTool()
    {
#ifdef Q_OS_WIN
        QSKIP("The test's tool is a shell script");
#endif
        QFETCH(bool, inFolder);
        QFETCH(QString, present);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Lies directly in the temporary folder under the tool's own name, so both ways of
        // registering lead to the same file.
        const QString tool = dir.filePath(QStringLiteral("MSINFO32.EXE"));
        if (present == QLatin1String("tool")) {
            QVERIFY(writeTool(tool));
        } else if (present == QLatin1String("text")) {
            // Written without the execute right, and closed at the end of this block before the
            // start is tried.
            QFile file(tool);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a program\n");
        }
        if (inFolder)
            m_registry.set(ui::sharedToolsKey, ui::sharedToolsSysInfoValue, dir.path() + zero);
        else
            m_registry.set(ui::sysInfoKey, ui::sysInfoPathValue, tool + zero);

        ui::Services services{m_warnings, m_desktop, {".", ","}, m_registry};
        ui::StartSysInfo(nullptr, services);

        if (present == QLatin1String("tool")) {
            QVERIFY(m_warnings.notes.isEmpty());
            // The script runs in a process of its own and may leave its file after StartSysInfo
            // has returned, so this polls for it.
            QTRY_VERIFY(QFileInfo::exists(tool + QStringLiteral(".ran")));
        } else {
            QCOMPARE(m_warnings.notes, QStringList{unavailable});
        }
    }

    // Away from Windows the store answers where the tool is from the programs on the path.
    void systemStoreLooksOnThePath_data()
    {
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<int>("nesting"); // folders of 200 characters around the path folder
        QTest::addColumn<QString>("found");
        QTest::newRow("none") << QStringList{QStringLiteral("other")} << 0 << "";
        QTest::newRow("one") << QStringList{QStringLiteral("kinfocenter")} << 0 << "kinfocenter";
        // Both lie in one folder, so the choice shows the store's own order of preference:
        // hardinfo wins although cpu-x is listed and sorted first.
        QTest::newRow("first of several")
            << QStringList{QStringLiteral("cpu-x"), QStringLiteral("hardinfo")} << 0 << "hardinfo";
        // Six folders of 200 characters with their separators add 1206 characters, more than 1024.
        // The program exists, but its path cannot be returned.
        QTest::newRow("path too long for the buffer") << QStringList{QStringLiteral("hardinfo")} << 6 << "";
    }
    void systemStoreLooksOnThePath()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows has a registry");
#endif
        QFETCH(QStringList, programs);
        QFETCH(int, nesting);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString bin = dir.path();
        for (int i = 0; i < nesting; ++i)
            bin += QDir::separator() + QString(200, QLatin1Char('d'));
        for (const QString& program : programs)
            QVERIFY(writeTool(bin + QDir::separator() + program));
        // The path holds this one folder, so tools installed on the machine cannot change the
        // result. It must be set before the store is asked.
        qputenv("PATH", QFile::encodeName(bin));

        const ui::Registry& store = ui::systemRegistry();
        const auto value = store.GetKeyValue(ui::RegistryRoot::LocalMachine, ui::sysInfoKey, ui::sysInfoPathValue);
        QCOMPARE(value, found.isEmpty() ? std::optional<QString>() : std::optional(bin + QDir::separator() + found));
        // The same key and value in lower case must give the same answer.
        QCOMPARE(
            store.GetKeyValue(ui::RegistryRoot::LocalMachine, u"software\\microsoft\\shared tools\\msinfo", u"path"),
            value);
        // This store answers for the program value alone; the folder value stays absent even when
        // a tool was found.
        QCOMPARE(store.GetKeyValue(ui::RegistryRoot::LocalMachine, ui::sharedToolsKey, ui::sharedToolsSysInfoValue),
                 std::optional<QString>());
    }
};

QTEST_MAIN(SysInfoTest)
#include "sysinfo_test.moc"
