/*
 * Turns a locale's number separators into UTF-8 strings.
 */
#include "numberformat.h"

namespace tav::ui {

NumberFormat numberFormat(const QLocale& locale)
{
    // Filled by position, so the order matters.
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

} // namespace tav::ui
