#pragma once
// The window of one standard section, built from its descriptor.
//
// Data flow: the descriptor gives the catalogue, the dimension labels and
// the picture; a SectionCalculator holds the state (area, unit mass) and
// turns the texts the user typed into the texts shown. The window only
// forwards events and shows what comes back; warnings go to the Services.

#include "core/sectioncalculator.h"
#include "fixeddialog.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tav::ui {

class SectionWindow : public FixedDialog {
    Q_OBJECT

public:
    SectionWindow(const SectionDescriptor& section, Services& services, QWidget* parent = nullptr);

protected:
    // A window whose procedure differs from the frame's in some steps.
    SectionWindow(std::unique_ptr<SectionCalculator> calculator, Services& services, QWidget* parent);

    SectionCalculator& calculator() { return *m_calculator; }
    // List1 built afresh from the catalogue, no entry chosen.
    void buildList();
    // The labels of a chosen (or refused) section, and its warning, if any.
    void showSelection(const SelectionView& view);
    // The frame's control that the material controls follow in the tab
    // order; a window with material controls of its own puts them after it.
    QWidget* lastBeforeMaterial() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildDimensions();
    void fillLists();
    QString densityText() const; // empty where the section has a fixed density

    void startFromNoSection(int key);
    void chooseSection(int row);
    void chooseMaterial();
    void calculate();
    void returnToTitle();

    const SectionDescriptor& m_section;
    std::unique_ptr<SectionCalculator> m_calculator;

    QListWidget* m_list = nullptr;
    QLabel* m_selected = nullptr;
    QLabel* m_area = nullptr;
    QLabel* m_unitMass = nullptr;
    std::vector<QLabel*> m_dimensions;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_answer = nullptr;
    QComboBox* m_material = nullptr; // null with a fixed density, as m_density
    QLineEdit* m_density = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_return = nullptr;
    int m_rowAtPress = -1;
};

} // namespace tav::ui
