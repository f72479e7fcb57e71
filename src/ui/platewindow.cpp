#include "platewindow.h"

#include "bill/answer.h"
#include "bill/piece.h"
#include "bill/shapes.h"
#include "controls.h"
#include "core/materials.h"
#include "materialchoice.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tav::ui {

namespace {

constexpr Place windowSize{0, 0, 6345, 5415};
constexpr Place outline{120, 120, 6120, 4200};
constexpr int columnSeparators[] = {2160, 4200}; // straight down the outline

constexpr int boxWidth = 975;
constexpr int boxHeight = 285;
constexpr int comboHeight = 315;

// What stands at the same place in every plate window, per variant column.
struct ColumnPlaces {
    int unitLeft; // the "mm" labels
    Place answer;
    Place kilograms;
    Place button;
};
constexpr ColumnPlaces columnPlaces[] = {
    {1680, {240, 3600, 1455, 285}, {1800, 3600, 255, 285}, {360, 3960, 1575, 300}},
    {3720, {2280, 3600, 1455, 285}, {3840, 3600, 255, 285}, {2400, 3960, 1575, 300}},
    {5760, {4320, 3600, 1455, 285}, {5880, 3600, 255, 285}, {4440, 3960, 1575, 300}},
};

constexpr Place materialFrame{120, 4440, 2880, 840};
constexpr MaterialPlaces materialPlaces{
    {120, 4560, 495, 255},  {840, 4560, 2055, 315}, {135, 4920, 2085, 255},
    {1920, 4920, 135, 135}, {2280, 4920, 615, 285},
};
constexpr Place returnButton{3120, 5040, 3135, 255};

constexpr Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignVCenter;

// The names of a variant's own controls carry its number: Text1, Combot2, Command3.
std::string numbered(std::string_view name, std::size_t variant)
{
    return std::string(name) + std::to_string(variant + 1);
}

// A caption at the left of its box, ending where the box begins. To a
// screen reader it names the box as the box names itself, which is more
// than the letter it shows.
void addCaption(QWidget* parent, std::string_view caption, Point at, Point boxAt, int height, QWidget* box)
{
    QLabel* label = addLabel(parent, "", caption, {at.left, at.top, boxAt.left - at.left, height}, windowFont());
    label->setBuddy(box);
    label->setAccessibleName(box->accessibleName());
}

// What a screen reader calls a control of a variant: the variant by its
// picture, then what the control holds ("図2 寸法 A (mm)").
QString spokenName(std::size_t variant, const QString& what)
{
    return QStringLiteral("図%1 ").arg(variant + 1) + what;
}

void addUnit(QWidget* parent, std::string_view unit, int left, int top, int height)
{
    addLabel(parent, "", unit, {left, top, 375, height}, windowFont(), leftAligned);
}

} // namespace

PlateWindow::PlateWindow(const PlateDescriptor& plates, Services& services, QWidget* parent)
    : FixedDialog(plates.objectName, plates.caption, windowSize, services, parent), m_plates(plates),
      m_calculator(plates, services.numbers)
{
    // Controls are made in the order the user meets them, which is also the tab order.
    for (std::size_t variant = 0; variant < m_columns.size(); ++variant)
        buildColumn(variant);
    buildFrame();
    m_columns.front().calculate->setDefault(true);
    setFirstFocus(m_columns.front().boxes.front());
}

void PlateWindow::buildColumn(std::size_t variant)
{
    const PlateVariant& v = m_plates.variants[variant];
    const ColumnPlaces& places = columnPlaces[variant];
    Column& column = m_columns[variant];

    addPicture(this, numbered("Image", variant), v.picture, v.picturePlace);

    // The procedure reads required boxes before optional ones; the user meets
    // them from top to bottom.
    std::vector<const PlateBox*> boxes;
    for (const PlateBox& b : v.required)
        boxes.push_back(&b);
    for (const PlateBox& b : v.optional)
        boxes.push_back(&b);
    std::vector<const PlateBox*> onScreen = boxes;
    std::ranges::sort(onScreen, {}, [](const PlateBox* b) { return b->boxAt.top; });

    // The inputs of a column stand 240 twips apart but are 285 high: each is
    // drawn down to the one below it at most, so that none hides the lower
    // border of another. Its caption and unit keep to its height, level with
    // its text.
    std::vector<int> tops{v.thicknessAt.top};
    for (const PlateBox* b : boxes)
        tops.push_back(b->boxAt.top);
    const auto drawnHeight = [&tops](int top, int height) {
        for (int other : tops)
            if (other > top && other < top + height)
                height = other - top;
        return height;
    };

    column.boxes.resize(boxes.size());
    for (const PlateBox* b : onScreen) {
        QString letter = text(b->caption);
        letter.chop(1); // "A1=" -> "A1"
        const QString name = spokenName(variant, b->count ? QStringLiteral("穴の数 ") + letter
                                                          : QStringLiteral("寸法 ") + letter + QStringLiteral(" (mm)"));
        const int height = drawnHeight(b->boxAt.top, boxHeight);
        QLineEdit* box =
            addTextBox(this, b->name, {b->boxAt.left, b->boxAt.top, boxWidth, height}, windowFont(), {}, name);
        addCaption(this, b->caption, b->captionAt, b->boxAt, height, box);
        if (b->millimetres)
            addUnit(this, "mm", places.unitLeft, b->boxAt.top, height);
        column.boxes[static_cast<std::size_t>(std::ranges::find(boxes, b) - boxes.begin())] = box;
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &PlateWindow::showWhetherWeightsAreCurrent);
    }

    QStringList thicknesses;
    for (std::string_view t : m_plates.thicknesses)
        thicknesses << text(t);
    const int thicknessHeight = drawnHeight(v.thicknessAt.top, comboHeight);
    column.thickness = addTypingCombo(this, numbered("Combot", variant),
                                      {v.thicknessAt.left, v.thicknessAt.top, boxWidth, thicknessHeight}, thicknesses,
                                      QStringLiteral("任意の数値を直接入力も可能です"),
                                      spokenName(variant, QStringLiteral("板厚 t (mm)")));
    addCaption(this, "t=", v.thicknessCaptionAt, v.thicknessAt, thicknessHeight, column.thickness);
    // Keys reach a combo and go on to its text field without passing the
    // field's filters; keys sent to the field itself reach it there.
    column.thickness->installEventFilter(this);
    column.thickness->lineEdit()->installEventFilter(this);
    connect(column.thickness, &QComboBox::editTextChanged, this, &PlateWindow::showWhetherWeightsAreCurrent);
    addUnit(this, "mm", places.unitLeft, v.thicknessAt.top, thicknessHeight);

    column.answer = addTextBox(this, numbered("Text", variant), places.answer, windowFont(9.75, true), {},
                               spokenName(variant, QStringLiteral("重量(kg)")));
    column.answer->setReadOnly(true);
    column.answer->installEventFilter(this);
    offerPiece(column.answer);
    addLabel(this, "", "kg", places.kilograms, windowFont(9.75, true), leftAligned);

    column.calculate = addButton(this, numbered("Command", variant), "計算開始", places.button, windowFont(9.75, true));
    column.calculate->setAccessibleName(spokenName(variant, column.calculate->text()));
    connect(column.calculate, &QPushButton::clicked, this, [this, variant] { calculate(variant); });
}

void PlateWindow::buildFrame()
{
    addBox(this, outline);
    for (int x : columnSeparators)
        addLine(this, {x, outline.top}, {x, outline.top + outline.height});
    QFrame* materialBox = addBox(this, materialFrame);
    setTextColour(materialBox, palette().color(QPalette::Highlight));

    const MaterialControls material = addMaterialGroup(this, materialPlaces);
    m_material = material.combo;
    m_materialChoice = new MaterialChoice(m_material);
    m_density = material.density;
    connect(m_materialChoice, &MaterialChoice::chosen, this, &PlateWindow::chooseMaterial);
    connect(m_density, &QLineEdit::textChanged, this, &PlateWindow::showWhetherWeightsAreCurrent);

    QPushButton* end = addButton(this, "CommandEnd", "タイトルウィンドウにもどる", returnButton, windowFont(9.75, true),
                                 QStringLiteral("この鋼材を終了します"));
    connect(end, &QPushButton::clicked, this, &QDialog::accept);
}

bool PlateWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (std::size_t variant = 0; variant < m_columns.size(); ++variant) {
                const Column& column = m_columns[variant];
                if (watched == column.thickness || watched == column.thickness->lineEdit() ||
                    watched == column.answer || std::ranges::find(column.boxes, watched) != column.boxes.end()) {
                    calculate(variant);
                    return true;
                }
            }
    }
    return FixedDialog::eventFilter(watched, event);
}

// Nothing is recomputed: every answer stays until its variant is calculated again.
void PlateWindow::chooseMaterial()
{
    if (const auto density = densityOf(m_material->currentText().toStdString()))
        m_density->setText(text(*density));
    showWhetherWeightsAreCurrent();
}

QStringList PlateWindow::inputs(const Column& column) const
{
    QStringList texts;
    for (const QLineEdit* box : column.boxes)
        texts << box->text();
    texts << column.thickness->currentText() << QString::number(m_materialChoice->inEffect()) << m_density->text();
    return texts;
}

void PlateWindow::showWhetherWeightsAreCurrent()
{
    // Called while the window is still being built, before every column is.
    if (!m_materialChoice)
        return;
    for (const Column& column : m_columns)
        showAsEarlier(column.answer, column.weighed && *column.weighed != inputs(column));
}

bool PlateWindow::calculate(std::size_t variant)
{
    Column& column = m_columns[variant];
    PlateTexts texts;
    for (const QLineEdit* box : column.boxes)
        texts.boxes.push_back(box->text().toStdString());
    texts.thickness = column.thickness->currentText().toStdString();
    texts.density = m_density->text().toStdString();

    const PlateView view = m_calculator.calculate(variant, std::move(texts));
    for (std::size_t i = 0; i < column.boxes.size(); ++i) {
        const QString shown = text(view.boxes[i]);
        if (column.boxes[i]->text() != shown)
            column.boxes[i]->setText(shown);
    }
    if (view.weight) {
        column.answer->setText(text(*view.weight));
        column.weighed = inputs(column);
        showWhetherWeightsAreCurrent();
        // A button pressed with the mouse already counts as default while it
        // has the focus, and setDefault(true) alone would then not make it
        // the window's default once the focus moves on.
        column.calculate->setDefault(false);
        column.calculate->setDefault(true);
        return true;
    }

    // Lead the user to the box that needs them.
    QWidget* focus = column.boxes.front();
    if (*view.warning == Warning::BadDensity)
        focus = m_density;
    else if (view.culprit)
        focus =
            *view.culprit < column.boxes.size() ? static_cast<QWidget*>(column.boxes[*view.culprit]) : column.thickness;
    warn(*view.warning, focus);
    return false;
}

std::optional<std::size_t> PlateWindow::variantOf(const QObject* control) const
{
    for (std::size_t variant = 0; variant < m_columns.size(); ++variant) {
        const Column& column = m_columns[variant];
        if (control == column.thickness || control == column.thickness->lineEdit() || control == column.answer ||
            control == column.calculate || std::ranges::find(column.boxes, control) != column.boxes.end())
            return variant;
    }
    return std::nullopt;
}

std::optional<bill::Line> PlateWindow::calculatePiece(QWidget* from)
{
    std::optional<std::size_t> variant = variantOf(from);
    for (std::size_t v = 0; !variant && v < m_columns.size(); ++v)
        if (m_columns[v].calculate->isDefault())
            variant = v;
    if (!variant || !calculate(*variant))
        return std::nullopt;

    // The boxes as the calculation left them, by the letters a bill names them with.
    const Column& column = m_columns[*variant];
    const NumberFormat& user = services().numbers;
    const std::vector<std::string> letters = bill::plateBoxLetters(m_plates.variants[*variant]);
    std::string size;
    for (std::size_t i = 0; i < column.boxes.size(); ++i)
        size += letters[i] + '=' + bill::pieceNumber(column.boxes[i]->text().toStdString(), user) + ' ';
    // A listed thickness is read in its built-in form, which the bill keeps.
    const std::string thickness = column.thickness->currentText().toStdString();
    const bool listed = std::ranges::find(m_plates.thicknesses, thickness) != m_plates.thicknesses.end();
    size += letters.back() + '=' + (listed ? thickness : bill::pieceNumber(thickness, user));

    bill::Line piece;
    for (const bill::PlateKind& kind : bill::plateKinds())
        if (kind.plates == &m_plates)
            piece.kind = std::string(kind.key) + '-' + char('1' + *variant);
    piece.size = size;
    piece.quantity = "1";
    const std::string name = m_material->itemText(m_materialChoice->inEffect()).toStdString();
    const std::string density = m_density->text().toStdString();
    piece.material = densityOf(name) == std::optional<std::string_view>(density)
                         ? name
                         : bill::pieceDensity(density, services().numbers);
    return piece;
}

} // namespace tav::ui
