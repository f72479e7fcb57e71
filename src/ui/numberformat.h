#pragma once

#include "core/numbers.h"

#include <QLocale>

namespace tav::ui {

// The user's decimal and thousands separators, for reading and showing numbers.
NumberFormat numberFormat(const QLocale& locale = QLocale::system());

} // namespace tav::ui
