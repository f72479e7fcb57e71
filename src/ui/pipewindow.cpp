#include "pipewindow.h"

#include "bill/piece.h"
#include "controls.h"
#include "core/pipecalculator.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

namespace tav::ui {

namespace {

// An option button; its place is relative to its frame, its id the
// material or schedule it stands for.
struct Option {
    std::string_view name;
    std::string_view caption;
    Place place;
    int id;
};

struct OptionFrame {
    std::string_view name;
    std::string_view caption;
    Place place;
    std::string_view spoken; // what a screen reader says before each button's caption
};

// The style draws a frame's line below its caption, not through it: the
// buttons stand low enough to clear it in a font of tall lines. Two lines of
// "STPG STPT" do not fit under it in such a font; the material buttons share
// one line, in a frame a little wider.
constexpr OptionFrame materialFrame{"Frame2", "材質", {120, 3720, 3075, 735}, "材質"};
constexpr Option materialOptions[] = {
    {"OptionSGP", "SGP", {60, 270, 630, 375}, int(PipeMaterial::SGP)},
    {"OptionSTPG", "STPG STPT", {750, 270, 1260, 375}, int(PipeMaterial::STPG)},
    {"OptionSUS", "SUS-TP", {2070, 270, 930, 375}, int(PipeMaterial::SUS)},
};

constexpr OptionFrame scheduleFrame{"Frame3", "Sch", {2880, 720, 1455, 2055}, "スケジュール"};
constexpr Option scheduleOptions[] = {
    {"Option5", "5", {120, 315, 615, 255}, int(Schedule::S5)},
    {"Option10", "10", {120, 555, 615, 255}, int(Schedule::S10)},
    {"Option20", "20", {120, 795, 615, 255}, int(Schedule::S20)},
    {"Option30", "30", {120, 1035, 615, 255}, int(Schedule::S30)},
    {"Option40", "40", {120, 1275, 615, 255}, int(Schedule::S40)},
    {"Option60", "60", {120, 1515, 615, 255}, int(Schedule::S60)},
    {"Option80", "80", {120, 1755, 615, 255}, int(Schedule::S80)},
    {"Option100", "100", {720, 315, 615, 255}, int(Schedule::S100)},
    {"Option120", "120", {720, 555, 615, 255}, int(Schedule::S120)},
    {"Option140", "140", {720, 795, 615, 255}, int(Schedule::S140)},
    {"Option160", "160", {720, 1035, 615, 180}, int(Schedule::S160)},
};

// An option button whose caption fits the small places of this window: the
// indicator close to the caption, and a caption too wide for one line
// wrapped onto two. Qt's own layout of a radio button leaves too wide a gap
// and never wraps.
class OptionButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const int side = std::min({style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this),
                                   style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this), height()});
        QStyleOptionButton indicator = option;
        indicator.rect = QRect(0, (height() - side) / 2, side, side);
        painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

        constexpr int gap = 2;
        constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
        const QRect caption = rect().adjusted(side + gap, 0, 0, 0);
        painter.drawItemText(caption, flags, palette(), isEnabled(), text(), QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = painter.boundingRect(caption, flags, text()).intersected(rect());
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    // The whole place takes the click, caption and gap included.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Tab stops at the button that is on, also when it was turned on from code:
// otherwise Qt keeps the stop on the button that last had the focus, which
// may since have been disabled, and Tab would pass the whole frame by.
void tabStopOnChecked(QButtonGroup* group)
{
    for (QAbstractButton* button : group->buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

PipeWindow::PipeWindow(const PipeCatalogue& pipe, Services& services, QWidget* parent)
    : SectionWindow(std::make_unique<PipeCalculator>(pipe, services.numbers), services, parent),
      // The frame holds the calculator made just above.
      m_pipe(static_cast<PipeCalculator&>(calculator()))
{
    buildOptions();
}

void PipeWindow::buildOptions()
{
    const auto build = [this](const OptionFrame& frame, std::span<const Option> options, QWidget* after) {
        auto* box = new QGroupBox(text(frame.caption), this);
        place(box, frame.name, frame.place);
        auto* group = new QButtonGroup(box);
        group->setExclusive(true);
        const QString prefix = text(frame.spoken) + QLatin1Char(' ');
        for (const Option& o : options) {
            auto* button = new OptionButton(text(o.caption), box);
            place(button, o.name, o.place);
            button->setAccessibleName(prefix + button->text());
            group->addButton(button, o.id);
            setTabOrder(after, button);
            after = button;
        }
        return std::pair{group, after};
    };
    // Where the other windows have their material: the material first, then the schedule.
    QWidget* last = nullptr;
    std::tie(m_materials, last) = build(materialFrame, materialOptions, lastBeforeMaterial());
    std::tie(m_schedules, last) = build(scheduleFrame, scheduleOptions, last);

    m_materials->button(int(m_pipe.material()))->setChecked(true);
    showSchedules();
    for (QButtonGroup* group : {m_materials, m_schedules}) {
        tabStopOnChecked(group);
        connect(group, &QButtonGroup::idToggled, this, [group](int, bool on) {
            if (on)
                tabStopOnChecked(group);
        });
    }

    // Clicks only: turning a button on from code never runs a handler.
    connect(m_materials, &QButtonGroup::idClicked, this, &PipeWindow::materialClicked);
    connect(m_schedules, &QButtonGroup::idClicked, this, &PipeWindow::scheduleClicked);
}

void PipeWindow::materialClicked(int material)
{
    m_pipe.choosePipeMaterial(PipeMaterial(material));
    showSchedules();
    listflesh();
}

void PipeWindow::showSchedules()
{
    for (QAbstractButton* button : m_schedules->buttons())
        button->setEnabled(m_pipe.scheduleEnabled(Schedule(m_schedules->id(button))));
    m_schedules->button(int(m_pipe.schedule()))->setChecked(true);
}

void PipeWindow::scheduleClicked(int schedule)
{
    m_pipe.chooseSchedule(Schedule(schedule));
    listflesh();
}

QStringList PipeWindow::inputs() const
{
    return SectionWindow::inputs() << QString::number(int(m_pipe.material()))
                                   << QString::number(int(m_pipe.schedule()));
}

std::string PipeWindow::pieceMaterial() const
{
    return bill::pieceOptions({m_pipe.material(), m_pipe.schedule()});
}

void PipeWindow::listflesh()
{
    buildList();
    showSelection(m_pipe.listflesh());
}

} // namespace tav::ui
