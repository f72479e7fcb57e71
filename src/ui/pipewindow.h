#pragma once
// The pipe window: the section frame with option buttons for the pipe
// material and the wall-thickness schedule.
//
// Data flow: a material button enables that material's schedule buttons and
// turns schedule 20 on; every option button then rebuilds the list and
// clears the labels (listflesh). The PipeCalculator keeps the material, the
// schedule, the area and the unit mass; selecting, calculating and
// returning are the frame's.

#include "sectionwindow.h"

class QButtonGroup;

namespace tav {
class PipeCalculator;
struct PipeCatalogue;
} // namespace tav

namespace tav::ui {

class PipeWindow final : public SectionWindow {
    Q_OBJECT

public:
    PipeWindow(const PipeCatalogue& pipe, Services& services, QWidget* parent = nullptr);

protected:
    QStringList inputs() const override;
    std::string pieceMaterial() const override;

private:
    void buildOptions();
    void materialClicked(int material);
    void scheduleClicked(int schedule);
    // The schedule buttons as the calculator has them: the material's
    // enabled, the schedule's on.
    void showSchedules();
    void listflesh();

    PipeCalculator& m_pipe;
    QButtonGroup* m_materials = nullptr;
    QButtonGroup* m_schedules = nullptr;
};

} // namespace tav::ui
