// One truth: for every entry of every catalogue, the command line prints
// exactly the texts that the window shows for the same choices.

#include "bill/answer.h"
#include "bill/shapes.h"
#include "testsupport.h"
#include "ui/controls.h"
#include "ui/pipewindow.h"
#include "ui/platewindow.h"
#include "ui/sectionwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using namespace tav;

namespace {
using test::texts;

} // namespace

// Drives the section, pipe and plate windows by their named widgets and asks the bill code
// (answerSection, answerPlate) the same question, then compares the two sets of texts exactly.
// Each test opens one window, sets its list, boxes and buttons, clicks the calculate button and
// reads back labels and answer box. Warnings the windows raise land in the shared recorder instead
// of a dialog, so a refusal is compared like a weight. That recorder must be empty before a case
// starts, as the checks read its whole content.
class CliAgreementTest : public QObject {
    Q_OBJECT

private:
    test::WarningRecorder warnings;
    test::ShellRecorder shell;
    // Built from the two recorders above, so it must stay declared after them: members are
    // initialised in the order of declaration.
    ui::Services services{warnings, shell, {".", ","}};

    // A window of the program, shown, as the title window opens it.
    template <typename Window> bool show(Window& window)
    {
        window.show();
        // Gives the result back instead of checking it here, because a failed QVERIFY only returns
        // from the function it stands in; the caller's QVERIFY ends the test itself.
        return QTest::qWaitForWindowExposed(&window);
    }

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }
    // Qt Test runs this before each data row, so a warning left by one row can't fail the next.
    void init() { warnings.texts.clear(); }

    void sectionsAgreeWithTheirWindows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("material"); // -1: the density the window opens with
        const auto kinds = bill::sectionKinds();
        // The row carries the index into the whole list, pipes counted, since the test looks the
        // kind up again by that index.
        for (int k = 0; k < int(kinds.size()); ++k) {
            if (kinds[k].pipe)
                continue; // the pipe window has its own walk below
            const QString name = ui::text(kinds[k].section->objectName);
            QTest::newRow(qPrintable(name)) << k << -1;
            // Only a section without a fixed density gets a second row, which picks entry 5 of the
            // window's material box; the others run once, with -1.
            if (kinds[k].section->fixedDensity == 0)
                QTest::newRow(qPrintable(name + QStringLiteral(" SUS317J1"))) << k << 5;
        }
    }
    void sectionsAgreeWithTheirWindows()
    {
        QFETCH(int, kind);
        QFETCH(int, material);
        const bill::SectionKind& k = bill::sectionKinds()[kind];
        ui::SectionWindow window(*k.section, services);
        QVERIFY(show(window));

        auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* length = window.findChild<QLineEdit*>(QStringLiteral("TextNagasa"));
        auto* answer = window.findChild<QLineEdit*>(QStringLiteral("TextKotae"));
        auto* calculate = window.findChild<QPushButton*>(QStringLiteral("CommandKeisan"));
        const auto label = [&](std::string_view name) {
            return window.findChild<QLabel*>(ui::text(name))->text().toStdString();
        };
        // Left as constructed for material -1, where the window's material box isn't touched
        // either.
        bill::DensityChoice density;
        if (material >= 0) {
            auto* combo = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
            combo->setCurrentIndex(material);
            // setCurrentIndex doesn't emit activated, which Qt keeps for a choice by the user, so
            // the signal is sent by hand for a window that listens to it.
            emit combo->activated(material);
            // The name is read from the box, so both sides get the same material even if the row's
            // label differs from it.
            density = {bill::DensityChoice::Kind::Material, combo->currentText().toStdString()};
        }

        length->setText(QStringLiteral("2345"));
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            calculate->click();
            // The list row doubles as the index of the size, so this holds only while the window
            // lists the sizes in catalogue order.
            const bill::SectionAnswer a = bill::answerSection({k.section, std::size_t(row), density, "2345", {}, {}});
            const std::string where = list->item(row)->text().toStdString();
            // Must come before the weight is dereferenced below: a refused size ends the test
            // here, naming its row.
            QVERIFY2(!a.warning, where.c_str());
            QCOMPARE(a.size, label("LabelSentaku"));
            for (std::size_t d = 0; d < k.section->dimensions.size(); ++d)
                QCOMPARE(a.dimensions[d].second, label(k.section->dimensions[d].valueName));
            QCOMPARE(a.area, label("LabelDanmen"));
            QCOMPARE(a.unitMass, label("LabelShitsu"));
            QCOMPARE(*a.weight, answer->text().toStdString());
        }
        // Checked once after the loop, as nothing clears the recorder between rows: one warning at
        // any size fails the section.
        QVERIFY(warnings.texts.isEmpty());
    }

    // Every material, every schedule its buttons offer, every size: the same
    // labels, the same weight, the same refusals.
    void pipesAgreeWithTheirWindow()
    {
        const auto kinds = bill::sectionKinds();
        const auto pipe = std::ranges::find_if(kinds, [](const bill::SectionKind& k) { return k.pipe != nullptr; });
        // Ends the test before the iterator is dereferenced, should no kind have a pipe.
        QVERIFY(pipe != kinds.end());
        ui::PipeWindow window(*pipe->pipe, services);
        QVERIFY(show(window));
        auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* length = window.findChild<QLineEdit*>(QStringLiteral("TextNagasa"));
        auto* answer = window.findChild<QLineEdit*>(QStringLiteral("TextKotae"));
        auto* calculate = window.findChild<QPushButton*>(QStringLiteral("CommandKeisan"));
        const auto label = [&](const char* name) {
            return window.findChild<QLabel*>(QLatin1String(name))->text().toStdString();
        };
        const auto option = [&](const QString& name) { return window.findChild<QRadioButton*>(name); };
        // The position is also cast to Schedule below, so the order here must follow the
        // enumerators.
        const char* const schedules[] = {"5", "10", "20", "30", "40", "60", "80", "100", "120", "140", "160"};
        const struct {
            const char* button;
            PipeMaterial material;
        } materials[] = {
            {"OptionSGP", PipeMaterial::SGP}, {"OptionSTPG", PipeMaterial::STPG}, {"OptionSUS", PipeMaterial::SUS}};
        int compared = 0;
        for (const auto& m : materials) {
            for (int s = 0; s < int(std::size(schedules)); ++s) {
                // The material is clicked before the schedule button is looked at, so isEnabled is
                // read for this material and not for the previous one.
                QTest::mouseClick(option(QLatin1String(m.button)), Qt::LeftButton);
                QRadioButton* button = option(QStringLiteral("Option") + QLatin1String(schedules[s]));
                const bool offered = button->isEnabled();
                if (m.material != PipeMaterial::SGP && !offered)
                    continue;
                if (m.material != PipeMaterial::SGP)
                    QTest::mouseClick(button, Qt::LeftButton);
                else if (s > 0)
                    break; // SGP has no schedules
                const bill::PipeChoice choice{m.material, Schedule(s)};
                for (int row = 0; row < list->count(); ++row) {
                    // Cleared before the row is chosen, because the choice itself can warn. The
                    // old answer goes too, or the weight of the previous size would still stand
                    // there when a refused one is checked for an empty box.
                    warnings.texts.clear();
                    answer->clear();
                    length->setText(QStringLiteral("2345"));
                    list->setCurrentRow(row);
                    calculate->click();
                    const bill::SectionAnswer a =
                        bill::answerSection({pipe->section, std::size_t(row), {}, "2345", pipe->pipe, choice});
                    const std::string where =
                        m.button + std::string(" ") + schedules[s] + " " + list->item(row)->text().toStdString();
                    // The dimensions are compared for refused sizes as well; at() throws if one is
                    // missing.
                    QCOMPARE(a.dimensions.at(0).second, label("LabelD"));
                    QCOMPARE(a.dimensions.at(1).second, label("Labelt"));
                    QCOMPARE(a.area, label("LabelDanmen"));
                    QCOMPARE(a.unitMass, label("LabelShitsu"));
                    if (a.warning) {
                        // The window says it at the choice; calculating then asks for a size.
                        QVERIFY2(!warnings.texts.isEmpty(), where.c_str());
                        // Only the first warning is compared, since the click on calculate can add
                        // another after it.
                        QCOMPARE(warnings.texts.front().toStdString(), std::string(warningText(*a.warning)));
                        QVERIFY2(answer->text().isEmpty(), where.c_str());
                    } else {
                        QVERIFY2(warnings.texts.isEmpty(), where.c_str());
                        QCOMPARE(*a.weight, answer->text().toStdString());
                    }
                    ++compared;
                }
            }
        }
        // Keeps the walk from passing by skipping: 27 sizes times 1 pass for SGP and 10 + 7
        // enabled schedules for the other two materials, 486 in all. A button wrongly disabled
        // lowers the count.
        QCOMPARE(compared, 27 * (1 + 10 + 7));
    }

    // The rows don't say which inputs are refused: the test takes that from answerPlate and
    // expects the same of the window. The variant counts from 0, the row names from 1.
    void platesAgreeWithTheirWindows_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("texts"); // the variant's boxes in order, the thickness last
        QTest::addColumn<QString>("density");
        QTest::newRow("square 1") << 0 << 0 << texts({"1000", "2000", "10"}) << QStringLiteral("7.85");
        QTest::newRow("square 1 single density") << 0 << 0 << texts({"100", "100", "3"}) << QStringLiteral("7.85");
        QTest::newRow("square 2 no hole") << 0 << 1 << texts({"500", "500", "", "12.0"}) << QStringLiteral("8.00");
        QTest::newRow("square 3 too large") << 0 << 2 << texts({"1e200", "1", "", "", "9.0"}) << QStringLiteral("7.85");
        QTest::newRow("round 3 flange") << 1 << 2 << texts({"500", "200", "2.5", "22", "20.0"})
                                        << QStringLiteral("7.85");
        QTest::newRow("round 3 negative count")
            << 1 << 2 << texts({"500", "200", "-1", "22", "20.0"}) << QStringLiteral("7.85");
        QTest::newRow("round 2 empty") << 1 << 1 << texts({"", "200", "20.0"}) << QStringLiteral("7.85");
        QTest::newRow("triangle 3 notch")
            << 2 << 2 << texts({"300", "100", "400", "150", "35", "9.0"}) << QStringLiteral("7.85");
        QTest::newRow("triangle 2 letters")
            << 2 << 1 << texts({"300", "x", "400", "150", "20", "9.0"}) << QStringLiteral("7.85");
        QTest::newRow("triangle 1 bad density") << 2 << 0 << texts({"300", "400", "9.0"}) << QStringLiteral("abc");
    }
    void platesAgreeWithTheirWindows()
    {
        QFETCH(int, window);
        QFETCH(int, variant);
        // This local list hides the helper function texts inside the test.
        QFETCH(QStringList, texts);
        QFETCH(QString, density);
        const bill::PlateKind& kind = bill::plateKinds()[window];
        ui::PlateWindow w(*kind.plates, services);
        QVERIFY(show(w));

        const PlateVariant& v = kind.plates->variants[variant];
        std::vector<const PlateBox*> boxes;
        // Required boxes first, then optional ones; the texts of each data row follow this order.
        for (const auto* list : {&v.required, &v.optional})
            for (const PlateBox& b : *list)
                boxes.push_back(&b);
        // One more text than boxes, for the thickness. "square 2 no hole" has four texts, so three
        // boxes. It also guards the indexing below.
        QCOMPARE(qsizetype(boxes.size()) + 1, texts.size());
        bill::PlateRequest request{
            kind.plates, std::size_t(variant), {}, {bill::DensityChoice::Kind::Typed, density.toStdString()}};
        // Matched to the boxes by position, so both must list required and optional boxes in the
        // same order.
        const std::vector<std::string> letters = bill::plateBoxLetters(v);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            w.findChild<QLineEdit*>(ui::text(boxes[i]->name))->setText(texts[qsizetype(i)]);
            request.texts.emplace_back(letters[i], texts[qsizetype(i)].toStdString());
        }
        // Widget names count variants from 1: variant 2 uses Combot3, Command3 and Text3.
        const QString digit = QString::number(variant + 1);
        w.findChild<QComboBox*>(QStringLiteral("Combot") + digit)->setEditText(texts.back());
        request.texts.emplace_back("t", texts.back().toStdString());
        w.findChild<QLineEdit*>(QStringLiteral("TextHiju"))->setText(density);
        w.findChild<QPushButton*>(QStringLiteral("Command") + digit)->click();

        const bill::PlateAnswer a = bill::answerPlate(request);
        // Read after the click, so a box the window rewrote is compared in its new form.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            QCOMPARE(a.boxes[i].second, w.findChild<QLineEdit*>(ui::text(boxes[i]->name))->text().toStdString());
        const QString shown = w.findChild<QLineEdit*>(QStringLiteral("Text") + digit)->text();
        if (a.warning) {
            // Compares the whole list: exactly one warning, unlike the pipe test.
            QCOMPARE(warnings.texts, QStringList{ui::text(warningText(*a.warning))});
            QVERIFY(shown.isEmpty());
        } else {
            QVERIFY(warnings.texts.isEmpty());
            QCOMPARE(*a.weight, shown.toStdString());
        }
    }
};

// The moc output is included after the class because Q_OBJECT stands in a source file here, not in
// a header.
QTEST_MAIN(CliAgreementTest)
#include "cli_agreement_test.moc"
