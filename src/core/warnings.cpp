/*
 * Turns a warning value into its fixed message; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "warnings.h"

namespace tav {

std::string_view warningText(Warning warning)
{
    // Without a default label, compilers that check enum switches can report an enumerator lacking
    // a text.
    switch (warning) {
    case Warning::NoSection:
        return "材料を選択してください！";
    case Warning::NoLength:
        return "数値をいれてください！";
    case Warning::NotANumber:
        return "数値以外の文字が存在するので計算できません！";
    case Warning::TooLarge:
        return "数値が大きすぎて計算できません！";
    case Warning::BadDensity:
        return "基本質量に数値をいれてください！";
    case Warning::Negative:
        return "負の値は計算できません！";
    case Warning::CannotCalculate:
        return "計算できません！";
    case Warning::NoData:
        return "申し訳ありませんが、データにありません。";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace tav
