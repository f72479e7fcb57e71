/*
 * Builds a dialog from a section descriptor and links its controls to a calculator. Choosing a
 * row, choosing a material or pressing the button sends the current texts to the calculator, and
 * the view that comes back fills the labels. Beside the calculator's own state the window
 * remembers the row and density text last used for a unit mass, and the inputs of the weight
 * shown. The first two describe the piece for a bill, the last tells whether the weight still
 * belongs to what is on screen. The controls must exist before the list is filled or any handler
 * runs.
 */
#include "sectionwindow.h"

#include "bill/piece.h"
#include "bill/shapes.h"
#include "controls.h"
#include "core/materials.h"
#include "materialchoice.h"
#include "sizelist.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tav::ui {

namespace {

constexpr Place windowSize{0, 0, 6345, 4635};

// The frame's static captions, the same in every section window.
struct Caption {
    std::string_view name;
    std::string_view text;
    Place place;
    double points;
    bool bold;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
// Where a caption did not hold its text in every font the program may find,
// its place grows round the text as it stood: to the left of right-aligned
// text, evenly above and below.
constexpr Caption captions[] = {
    {"Label2", "選択：", {1710, 240, 585, 255}, 9.75, false, right},
    {"Label7", "長さ(mm)", {4560, 180, 975, 255}, 9.75, false, left}, // clear of the box below
    {"Label5", "断面積(cm   )", {1680, 3000, 1335, 255}, 9.75, false, right},
    {"Label8", "単位質量(kg/m)", {1740, 3360, 1395, 255}, 9.75, false, right},
    {"Label12", "kg", {6000, 3915, 330, 345}, 12, true, left},
};

constexpr MaterialPlaces materialPlaces{
    {240, 3840, 495, 255},  {960, 3840, 2055, 315}, {255, 4200, 2085, 255},
    {2040, 4200, 135, 135}, {2400, 4200, 615, 285},
};

// The thin lines around the frame's groups.
constexpr Place boxes[] = {
    {1680, 120, 2640, 480},  // selection caption
    {4440, 120, 1800, 2400}, // length and calculate button
    {1680, 2880, 2640, 765}, // sectional area and unit mass, clear of their descenders
};
constexpr Place materialBox{240, 3720, 2880, 840};

// A size typed into the list is found as the command line finds it.
SizeList::Finder sizeFinder(const SectionDescriptor& section)
{
    // The kind is found by the descriptor's address, so a copy of a descriptor would match
    // nothing. The finder holds a reference to the kind, which must therefore outlive the list.
    for (const bill::SectionKind& kind : bill::sectionKinds())
        if (kind.section == &section)
            return [&kind](const QString& typed) -> std::optional<int> {
                const bill::SizeMatch match = bill::sizesOf(kind).find(typed.toStdString());
                return match.index ? std::optional<int>(int(*match.index)) : std::nullopt;
            };
    // With an empty finder the list falls back on its ordinary search by typed text.
    return {};
}

} // namespace

SectionWindow::SectionWindow(const SectionDescriptor& section, Services& services, QWidget* parent)
    : SectionWindow(std::make_unique<SectionCalculator>(section, services.numbers), services, parent)
{
}

// The order of initialisation matters: the base class and m_section read the calculator before it
// is moved into m_calculator. Were m_calculator declared before m_section, the section would be
// read through a pointer already emptied. m_section is a reference, so the descriptor has to
// outlive the window.
SectionWindow::SectionWindow(std::unique_ptr<SectionCalculator> calculator, Services& services, QWidget* parent)
    : FixedDialog(calculator->section().objectName, calculator->section().caption, windowSize, services, parent),
      m_section(calculator->section()), m_calculator(std::move(calculator))
{
    buildFrame();
    buildDimensions();
    fillLists();
}

void SectionWindow::buildFrame()
{
    for (const Place& box : boxes)
        addBox(this, box);
    addBox(this, m_section.dimensionBox);
    // A fixed density of 0 stands for "chosen by the user". With any other value the material box
    // and its controls are not made and their pointers stay null, which is why later code tests
    // them.
    const bool materialControls = m_section.fixedDensity == 0;
    if (materialControls)
        addBox(this, materialBox);
    addPicture(this, "Image1", m_section.picture, m_section.picturePlace);

    QLabel* lengthCaption = nullptr;
    for (const Caption& c : captions) {
        QLabel* label = addLabel(this, c.name, c.text, c.place, windowFont(c.points, c.bold), c.alignment);
        // Remembered until the length box exists and can become its buddy. The pointer is used
        // there without a test, so the table must keep an entry of this name.
        if (c.name == "Label7")
            lengthCaption = label;
        if (c.name == "Label5")
            addExponent(this, "Label10", label, QStringLiteral("断面積(cm"), {2760, 3000, 135, 135});
    }

    // Room for the longest size in a face thickened for bold, level with "選択：".
    m_selected = addLabel(this, "LabelSentaku", "", {2280, 225, 1980, 285}, windowFont(9.75, true));
    m_selected->setToolTip(QStringLiteral("現在選択されている材料です"));
    m_selected->setAccessibleDescription(QStringLiteral("選択"));
    setTextColour(m_selected, QColor(0, 0, 128));

    m_area = addLabel(this, "LabelDanmen", "0", {3240, 3000, 975, 255}, windowFont(9.75, true));
    m_area->setAccessibleDescription(QStringLiteral("断面積 (cm²)"));
    m_unitMass = addLabel(this, "LabelShitsu", "0", {3240, 3360, 975, 255}, windowFont(9.75, true));
    m_unitMass->setAccessibleDescription(QStringLiteral("単位質量 (kg/m)"));

    // Inputs in the order the user meets them, which is also the tab order.
    m_list = new SizeList(this);
    place(m_list, "List1", m_section.listPlace);
    m_list->setFont(windowFont(m_section.listPoints));
    m_list->setFinder(sizeFinder(m_section));
    m_list->setToolTip(QStringLiteral("材料を選択してください"));
    m_list->setAccessibleName(QStringLiteral("寸法の一覧"));
    // Mouse presses in a list view arrive at its viewport, not at the list itself, so the filter
    // has to sit there.
    m_list->viewport()->installEventFilter(this);
    setFirstFocus(m_list);

    m_length = addTextBox(this, "TextNagasa", {4560, 480, 1575, 375}, windowFont(14.25, true),
                          QStringLiteral("材料の長さを入力してください"), QStringLiteral("長さ(mm)"));
    lengthCaption->setBuddy(m_length);

    m_calculate = addButton(this, "CommandKeisan", "計算開始", {4560, 1080, 1575, 1335}, windowFont(12, true),
                            QStringLiteral("材料を選択し、長さを記入して押して下さい"));
    m_calculate->setDefault(true);

    if (materialControls) {
        const MaterialControls material = addMaterialGroup(this, materialPlaces);
        m_material = material.combo;
        m_materialChoice = new MaterialChoice(m_material);
        m_density = material.density;
    }

    m_answer = addTextBox(this, "TextKotae", {3240, 3720, 2655, 420}, windowFont(14.25, true),
                          QStringLiteral("答えです"), QStringLiteral("重量(kg)"));
    m_answer->setReadOnly(true);
    offerPiece(m_answer);

    m_return = addButton(this, "CommandEnd", "タイトルウィンドウにもどる", {3240, 4320, 3015, 255},
                         windowFont(9.75, true), QStringLiteral("この鋼材を終了します"));

    // The material controls are null with a fixed density. They are skipped without becoming the
    // previous control, so the chain then runs from the calculate button straight to the answer.
    QWidget* const order[] = {m_list, m_length, m_calculate, m_material, m_density, m_answer, m_return};
    QWidget* previous = nullptr;
    for (QWidget* next : order) {
        if (!next)
            continue;
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }

    // The signal also comes when the selection is cleared, as after a refused size. An empty
    // selection is ignored, so the labels and the row in effect stay as they were.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const auto selected = m_list->selectedItems();
        if (!selected.isEmpty())
            chooseSection(m_list->row(selected.front()));
    });
    // A click on the section already chosen reads the density box again.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // With row 3 chosen, a click on row 3 changes no selection, but the row noted at the press
        // is 3 too, so the section is chosen again. A click on row 5 is handled by the selection
        // change; here 5 differs from the noted 3, which keeps it from being chosen, and warned
        // about, twice.
        const int row = m_list->row(item);
        if (row == m_rowAtPress)
            chooseSection(row);
    });
    if (m_materialChoice)
        connect(m_materialChoice, &MaterialChoice::chosen, this, &SectionWindow::chooseMaterial);
    connect(m_calculate, &QPushButton::clicked, this, &SectionWindow::calculate);
    // textChanged is emitted for texts set by the program as well as typed ones, so a density
    // filled in by a material choice also updates the mark on the weight.
    for (QLineEdit* box : {m_length, m_density})
        if (box)
            connect(box, &QLineEdit::textChanged, this, &SectionWindow::showWhetherWeightIsCurrent);
    connect(m_return, &QPushButton::clicked, this, &SectionWindow::returnToTitle);
}

// The value labels are stored in descriptor order, because showSelection matches them to the
// calculator's dimensions by index alone.
void SectionWindow::buildDimensions()
{
    for (const Dimension& d : m_section.dimensions) {
        addLabel(this, d.captionName, d.caption, d.captionPlace, windowFont());
        QLabel* value = addLabel(this, d.valueName, "0", d.valuePlace, windowFont(d.smallFont ? 9 : 9.75, true));
        QString description = text(d.caption);
        description.chop(1); // "A=" -> "A"
        value->setAccessibleDescription(QStringLiteral("寸法 ") + description + QStringLiteral(" (mm)"));
        m_dimensions.push_back(value);
    }
}

void SectionWindow::fillLists()
{
    buildList();
}

// A row number is handed to the calculator as the index of the section, so the captions must stay
// in the calculator's order, without sorting or extra entries.
void SectionWindow::buildList()
{
    m_list->fill(m_calculator->listCaptions());
}

QWidget* SectionWindow::lastBeforeMaterial() const
{
    return m_calculate;
}

QString SectionWindow::densityText() const
{
    return m_density ? m_density->text() : QString();
}

// The filter runs before the list handles the press, so it still sees the old choice. With nothing
// chosen it notes -1, which no clicked row equals. The event is passed on, or the list would never
// select anything.
bool SectionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QListWidgetItem* current = m_list->currentItem();
        m_rowAtPress = current && current->isSelected() ? m_list->row(current) : -1;
    }
    return FixedDialog::eventFilter(watched, event);
}

// Without a view nothing changes. Otherwise the row and density text are recorded even if a
// warning comes with the view, since the calculator has worked with them.
void SectionWindow::chooseSection(int row)
{
    const auto view = m_calculator->select(static_cast<std::size_t>(row), densityText().toStdString());
    if (!view)
        return;
    m_rowInEffect = row;
    m_densityInEffect = densityText();
    // A size without data is not chosen, and must not look so.
    if (view->warning == Warning::NoData)
        m_list->refuse(row);
    showSelection(*view);
}

void SectionWindow::showSelection(const SelectionView& view)
{
    m_selected->setText(text(view.selected));
    // The view must bring at least as many dimensions as there are labels; the index is not
    // checked.
    for (std::size_t i = 0; i < m_dimensions.size(); ++i)
        m_dimensions[i]->setText(text(view.dimensions[i]));
    m_area->setText(text(view.area));
    m_unitMass->setText(text(view.unitMass));
    showWhetherWeightIsCurrent();
    // The warning comes last, so that the labels already show the new state when it appears.
    if (view.warning)
        warn(*view.warning, m_density);
}

// Connected only where the material controls exist, hence no null tests. A view without a density
// leaves the typed text alone.
void SectionWindow::chooseMaterial()
{
    const MaterialView view =
        m_calculator->chooseMaterial(m_material->currentText().toStdString(), m_density->text().toStdString());
    if (view.density)
        m_density->setText(text(*view.density));
    // Read after the box may have been refilled, so that it holds the text now shown and not the
    // one sent to the calculator.
    m_densityInEffect = m_density->text();
    m_unitMass->setText(text(view.unitMass));
    showWhetherWeightIsCurrent();
    if (view.warning)
        warn(*view.warning, m_density);
}

// Row and material are -1 where there is none. The values are compared as texts: after a weight
// for length "1000", typing "1000.0" marks it as earlier, and restoring "1000" removes the mark.
QStringList SectionWindow::inputs() const
{
    const auto chosen = m_list->selectedItems();
    return {QString::number(chosen.isEmpty() ? -1 : m_list->row(chosen.front())),
            QString::number(m_materialChoice ? m_materialChoice->inEffect() : -1), densityText(), m_length->text()};
}

// Before the first weight m_weighed is empty and nothing is marked.
void SectionWindow::showWhetherWeightIsCurrent()
{
    showAsEarlier(m_answer, m_weighed && *m_weighed != inputs());
}

// Without a new weight the old answer and its recorded inputs both stay, so the mark remains
// right. A weight that comes with a warning is shown, yet the result is false.
bool SectionWindow::calculate()
{
    const WeightView view = m_calculator->calculate(m_length->text().toStdString());
    if (view.weight) {
        m_answer->setText(text(*view.weight));
        // Recorded before the mark is updated; otherwise the new weight would be compared with the
        // inputs of the previous one.
        m_weighed = inputs();
        showWhetherWeightIsCurrent();
    }
    if (!view.warning)
        return view.weight.has_value();
    // With no section shown or no unit mass the fault lies in the section or
    // the density, not the length.
    QWidget* focus = m_length;
    if (*view.warning == Warning::NoSection)
        focus = m_list;
    else if (m_calculator->unitMass() == 0)
        focus = m_density ? static_cast<QWidget*>(m_density) : m_list;
    warn(*view.warning, focus);
    return false;
}

std::string SectionWindow::pieceMaterial() const
{
    if (!m_material)
        return {};
    // The material's name is given only while the density text in effect equals its own exactly:
    // for a material listed at "7.85", a typed "7.850" gives the density instead. The text in
    // effect is used, not the box, which may have been edited since the unit mass was worked out.
    const std::string name = m_material->itemText(m_materialChoice->inEffect()).toStdString();
    const std::string density = m_densityInEffect.toStdString();
    if (densityOf(name) == std::optional<std::string_view>(density))
        return name;
    return bill::pieceDensity(density, services().numbers);
}

std::optional<bill::Line> SectionWindow::calculatePiece(QWidget*)
{
    // The weight is calculated first, so a piece is made only from inputs that gave one without a
    // warning.
    if (!calculate() || m_rowInEffect < 0)
        return std::nullopt;
    bill::Line piece;
    for (const bill::SectionKind& kind : bill::sectionKinds())
        if (kind.section == &m_section)
            piece.kind = kind.key;
    // The row in effect is used because the list's selection may have been cleared since.
    piece.size = m_list->item(m_rowInEffect)->text().toStdString();
    piece.length = bill::pieceNumber(m_length->text().toStdString(), services().numbers);
    piece.quantity = "1";
    piece.material = pieceMaterial();
    return piece;
}

void SectionWindow::returnToTitle()
{
    m_calculator->leave();
    accept();
}

} // namespace tav::ui
