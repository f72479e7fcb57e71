#pragma once
// What a pipe catalogue adds to a section: one row per nominal size holds
// the outside diameter and a wall thickness for each pipe material and
// schedule, and a table says which characters hold which thickness.

#include "section.h"

#include <optional>
#include <span>

namespace tav {

// The option buttons "SGP", "STPG STPT" and "SUS-TP".
enum class PipeMaterial { SGP, STPG, SUS };

// The schedule buttons "5" to "160"; under SUS-TP, 5, 10 and 20 stand for
// the schedules 5S, 10S and 20S.
enum class Schedule { S5, S10, S20, S30, S40, S60, S80, S100, S120, S140, S160 };

// Where a row holds the wall thickness of a material under a schedule: an
// integer that counts mm / divisor.
struct ThicknessField {
    PipeMaterial material;
    std::optional<Schedule> schedule; // nothing: the same field under every schedule
    Field field;
    int divisor;
};

struct PipeCatalogue {
    // The frame: rows, list caption, the D and t labels, the ring area, the
    // fixed density and the places of the pipe window's common controls. The
    // t label takes its field and divisor from the thickness table.
    SectionDescriptor section;
    std::span<const ThicknessField> thickness;
};

} // namespace tav
