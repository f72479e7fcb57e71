#pragma once
// The window of one family of plates, built from its descriptor: three
// outline variants side by side, one material choice for all three.
//
// Data flow: the descriptor gives each variant's picture and boxes; on a
// calculate button the window hands that variant's texts to the
// PlateCalculator and shows what comes back (the boxes as the procedure
// left them, the weight or a warning through the Services). The button of
// the variant last calculated is the default one, so Enter in any box
// calculates that variant again.

#include "core/platecalculator.h"
#include "fixeddialog.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tav::ui {

class MaterialChoice;

class PlateWindow : public FixedDialog {
    Q_OBJECT

public:
    PlateWindow(const PlateDescriptor& plates, Services& services, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::optional<bill::Line> calculatePiece(QWidget* from) override;

private:
    struct Column {
        std::vector<QLineEdit*> boxes; // required, then optional
        QComboBox* thickness = nullptr;
        QLineEdit* answer = nullptr;
        QPushButton* calculate = nullptr;
        std::optional<QStringList> weighed; // the inputs of the weight shown
    };

    void buildFrame();
    void buildColumn(std::size_t variant);

    void chooseMaterial();
    bool calculate(std::size_t variant); // true when it showed a weight
    // The variant whose controls hold `control`, if any.
    std::optional<std::size_t> variantOf(const QObject* control) const;
    // What a variant's weight is calculated from, as the window shows it now.
    QStringList inputs(const Column& column) const;
    void showWhetherWeightsAreCurrent();

    const PlateDescriptor& m_plates;
    PlateCalculator m_calculator;

    std::array<Column, 3> m_columns;
    QComboBox* m_material = nullptr;
    MaterialChoice* m_materialChoice = nullptr;
    QLineEdit* m_density = nullptr;
};

} // namespace tav::ui
