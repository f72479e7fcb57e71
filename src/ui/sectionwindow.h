#pragma once
// The window of one standard section, built from its descriptor.
//
// Data flow: the descriptor gives the catalogue, the dimension labels and
// the picture; a SectionCalculator holds the state (area, unit mass) and
// turns the texts the user typed into the texts shown. The window only
// forwards events and shows what comes back; warnings go to the Services.
// A weight stays shown until the next calculation, marked as one of earlier
// inputs while the inputs shown differ from those it was calculated from.

#include "core/sectioncalculator.h"
#include "fixeddialog.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tav::ui {

class MaterialChoice;
class SizeList;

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
    // What the weight shown was calculated from, as the window shows it now.
    virtual QStringList inputs() const;
    // The weight is marked as one of earlier inputs while they differ from
    // those it was calculated from.
    void showWhetherWeightIsCurrent();
    // The piece's material column: the material or typed density in effect.
    virtual std::string pieceMaterial() const;
    std::optional<bill::Line> calculatePiece(QWidget* from) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildDimensions();
    void fillLists();
    QString densityText() const; // empty where the section has a fixed density

    void chooseSection(int row);
    void chooseMaterial();
    bool calculate(); // true when it showed a weight
    void returnToTitle();

    const SectionDescriptor& m_section;
    std::unique_ptr<SectionCalculator> m_calculator;

    SizeList* m_list = nullptr;
    QLabel* m_selected = nullptr;
    QLabel* m_area = nullptr;
    QLabel* m_unitMass = nullptr;
    std::vector<QLabel*> m_dimensions;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_answer = nullptr;
    QComboBox* m_material = nullptr; // null with a fixed density, as m_density and m_materialChoice
    MaterialChoice* m_materialChoice = nullptr;
    QLineEdit* m_density = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_return = nullptr;
    int m_rowAtPress = -1;
    std::optional<QStringList> m_weighed; // the inputs of the weight shown
    int m_rowInEffect = -1;               // the section last chosen
    QString m_densityInEffect;            // the density text its unit mass was worked out at
};

} // namespace tav::ui
