// One truth: for every entry of every catalogue, the command line prints
// exactly the texts that the window shows for the same choices.

#include "cli/answer.h"
#include "cli/kinds.h"
#include "testsupport.h"
#include "ui/controls.h"
#include "ui/sectionwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace tav;

class CliAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }

    void sectionsAgreeWithTheirWindows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("material"); // -1: the density the window opens with
        const auto kinds = cli::sectionKinds();
        for (int k = 0; k < int(kinds.size()); ++k) {
            const QString name = ui::text(kinds[k].section->objectName);
            QTest::newRow(qPrintable(name)) << k << -1;
            if (kinds[k].section->fixedDensity == 0)
                QTest::newRow(qPrintable(name + QStringLiteral(" SUS317J1"))) << k << 5;
        }
    }
    void sectionsAgreeWithTheirWindows()
    {
        QFETCH(int, kind);
        QFETCH(int, material);
        const cli::SectionKind& k = cli::sectionKinds()[kind];
        test::WarningRecorder warnings;
        test::ShellRecorder shell;
        ui::Services services{warnings, shell, {".", ","}};
        ui::SectionWindow window(*k.section, services);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
        auto* length = window.findChild<QLineEdit*>(QStringLiteral("TextNagasa"));
        auto* answer = window.findChild<QLineEdit*>(QStringLiteral("TextKotae"));
        auto* calculate = window.findChild<QPushButton*>(QStringLiteral("CommandKeisan"));
        const auto label = [&](std::string_view name) {
            return window.findChild<QLabel*>(ui::text(name))->text().toStdString();
        };
        cli::DensityChoice density;
        if (material >= 0) {
            auto* combo = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
            combo->setCurrentIndex(material);
            emit combo->activated(material);
            density = {cli::DensityChoice::Kind::Material, combo->currentText().toStdString()};
        }

        length->setText(QStringLiteral("2345"));
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            calculate->click();
            const cli::SectionAnswer a = cli::answerSection({k.section, std::size_t(row), density, "2345"});
            const std::string where = list->item(row)->text().toStdString();
            QVERIFY2(!a.warning, where.c_str());
            QCOMPARE(a.size, label("LabelSentaku"));
            for (std::size_t d = 0; d < k.section->dimensions.size(); ++d)
                QCOMPARE(a.dimensions[d].second, label(k.section->dimensions[d].valueName));
            QCOMPARE(a.area, label("LabelDanmen"));
            QCOMPARE(a.unitMass, label("LabelShitsu"));
            QCOMPARE(*a.weight, answer->text().toStdString());
        }
        QVERIFY(warnings.texts.isEmpty());
    }
};

QTEST_MAIN(CliAgreementTest)
#include "cli_agreement_test.moc"
