#pragma once
// A bill written with its weights: the lines as they would be saved, run
// through the batch, so that the file holds what `tavrilo-calc batch` gives
// for the saved bill, byte for byte. Written through a save file: a failed
// export leaves an old file as it was.

#include "bill/billfile.h"

#include <QString>

#include <vector>

namespace tav::ui {

// The batch's CSV output for the lines, or nothing when the batch failed.
std::optional<std::string> weighedText(const std::vector<bill::FileLine>& lines);

// Empty when written; otherwise why not.
QString writeWeighedFile(const QString& path, const std::vector<bill::FileLine>& lines);

} // namespace tav::ui
