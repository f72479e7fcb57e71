/*
 * Weighs one bill line, from its column texts to grams, kg text and yen, or to an error message.
 * LineWeigher::weigh gets the weight first and applies the price only to a line that was weighed.
 * The kind is looked up among the sections, then among the plates; a section goes through a cache
 * of prepared sections, while a plate is worked out anew each time. Both paths end in weighPieces,
 * which multiplies by the quantity and checks the limit.
 */
#include "line.h"

#include "core/materials.h"
#include "core/numbers.h"
#include "price.h"
#include "shapes.h"
#include "text.h"

#include <charconv>

namespace tav::bill {

namespace {

const NumberFormat scriptFormat{".", ","};

std::optional<std::int32_t> readQuantity(std::string_view text)
{
    const std::string_view t = trimmed(text);
    std::int32_t n = 0;
    // from_chars takes no plus sign and stops at the first byte that is no digit, so "+3" and
    // "3.0" are refused, the latter because end falls short of the text's end. 2147483648 does not
    // fit and sets ec.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size() || n < 1)
        return std::nullopt;
    return n;
}

std::string quantityProblem(std::string_view text)
{
    return "数量は1以上の整数で入力してください: " + echoed(trimmed(text));
}

// The material column of a window with a material combo: empty for the
// window's start (SS400), a material name, or a density typed instead.
bool chooseMaterial(std::string_view material, DensityChoice& density, LineAnswer& answer)
{
    // The density is left as the caller made it; only a named or typed material replaces it.
    if (material.empty()) {
        answer.material = "SS400";
    } else if (densityOf(material)) {
        density = {DensityChoice::Kind::Material, std::string(material)};
        answer.material = material;
    } else if (isNumberText(material, builtInFormat())) {
        density = {DensityChoice::Kind::Typed, std::string(material)};
        answer.material = "基本質量 " + std::string(material);
    } else {
        answer.error = "材質が見つかりません: " + echoed(material);
        return false;
    }
    return true;
}

// The weight of all pieces of a line, in whole grams while its kg text is
// exact; beyond that the line is refused, as a window refuses a weight beyond
// its grams.
void weighPieces(LineAnswer& answer, const std::string& pieceWeight, std::int32_t pieceGrams, std::int32_t quantity)
{
    // Widened before multiplying: 2,000,000 g times 2,000 is 4,000,000,000, beyond 32 bits, while
    // the product of two 32-bit numbers fits 64.
    const std::int64_t grams = std::int64_t{pieceGrams} * quantity;
    if (grams <= -exactGrams || grams >= exactGrams) {
        answer.error = std::string(warningText(Warning::TooLarge));
        return;
    }
    answer.pieceWeight = pieceWeight;
    answer.lineGrams = grams;
}

// A plate kind: the window's key, "-" and the variant 1 to 3.
std::optional<std::pair<const PlateKind*, std::size_t>> plateKindNamed(std::string_view key)
{
    // The length test comes first, as key.size() - 2 would wrap round on a shorter key. "round-3"
    // passes with '-' at index 5 and gives the name "round" and variant index 2.
    if (key.size() < 3 || key[key.size() - 2] != '-' || key.back() < '1' || key.back() > '3')
        return std::nullopt;
    const PlateKind* kind = findPlateKind(key.substr(0, key.size() - 2));
    if (!kind)
        return std::nullopt;
    return std::pair{kind, static_cast<std::size_t>(key.back() - '1')};
}

// A plate line: kind "round-3" (the window and its variant), and in the size
// column the boxes by their letters, "D=500 A=200 X=4 d=22 t=20".
LineAnswer weighPlate(const Line& line, const PlateKind& kind, std::size_t variant, std::int32_t quantity)
{
    LineAnswer answer;
    if (!trimmed(line.length).empty()) {
        answer.error = "プレートに長さは要りません（寸法は size に A=… t=… と書きます）";
        return answer;
    }
    // The letters accepted depend on the variant, so the variant must be known before the size
    // column is read.
    PlateBoxes boxes = readPlateBoxes(line.size, plateBoxLetters(kind.plates->variants[variant]));
    if (boxes.problem) {
        answer.error = std::move(*boxes.problem);
        return answer;
    }
    PlateRequest request{kind.plates, variant, std::move(boxes.texts), {}};
    if (!chooseMaterial(trimmed(line.material), request.density, answer))
        return answer;
    const PlateAnswer plate = answerPlate(request);
    if (plate.warning) {
        answer.error = std::string(warningText(*plate.warning));
        return answer;
    }
    // The weight is dereferenced only here, after a warning has been ruled out.
    weighPieces(answer, *plate.weight, plate.grams, quantity);
    return answer;
}

} // namespace

std::string LineAnswer::lineWeight() const
{
    return weighed() ? gramsAsKg(lineGrams, scriptFormat) : std::string();
}

std::string LineAnswer::amount() const
{
    return weighed() && yen ? std::to_string(*yen) : std::string();
}

const PreparedSection& LineWeigher::prepared(const SectionKind& kind, std::size_t index, const DensityChoice& density,
                                             PipeChoice pipe)
{
    // The key holds all that the section is prepared from. The zero bytes keep kind "h" with index
    // 12 apart from kind "h1" with index 2; the next three parts take one character each, and the
    // free text comes last, so none of them needs a separator.
    m_key.assign(kind.key);
    m_key += '\0';
    m_key += std::to_string(index);
    m_key += '\0';
    m_key += static_cast<char>('0' + static_cast<int>(density.kind));
    m_key += static_cast<char>('0' + static_cast<int>(pipe.material));
    m_key += static_cast<char>('a' + static_cast<int>(pipe.schedule));
    m_key += density.text;
    auto found = m_prepared.find(m_key);
    if (found == m_prepared.end()) {
        // Bounded, so that memory stays flat however many lines come.
        if (m_prepared.size() >= 4096)
            m_prepared.clear();
        // Built only on a miss. The reference returned points into the cache, so it must not be
        // kept across another call, which may clear the map.
        found = m_prepared.try_emplace(m_key, *kind.section, index, density, kind.pipe, pipe).first;
    }
    return found->second;
}

LineAnswer LineWeigher::weigh(const Line& line)
{
    LineAnswer answer = weighWithoutPrice(line);
    // A line already refused keeps its first error, and its price is not looked at. A blank price
    // leaves yen unset, so the amount stays empty rather than zero.
    if (!answer.weighed() || trimmed(line.unitPrice).empty())
        return answer;
    const auto price = readPrice(line.unitPrice);
    if (!price) {
        // A bad price refuses the whole line: weight and grams are emptied, and only unit mass and
        // material stay. The values follow the order of LineAnswer's fields.
        answer = {answer.unitMass,
                  {},
                  0,
                  answer.material,
                  "単価は0以上の数値で入力してください: " + echoed(trimmed(line.unitPrice)),
                  {}};
        return answer;
    }
    answer.yen = amountOf(answer.lineGrams, *price);
    if (!answer.yen)
        answer = {answer.unitMass, {}, 0, answer.material, std::string(warningText(Warning::TooLarge)), {}};
    return answer;
}

LineAnswer LineWeigher::weighWithoutPrice(const Line& line)
{
    LineAnswer answer;
    const std::string_view kindKey = trimmed(line.kind);
    const SectionKind* kind = findSectionKind(kindKey);
    if (!kind) {
        const auto plate = plateKindNamed(kindKey);
        if (!plate) {
            answer.error = "種類が見つかりません: " + echoed(kindKey);
            return answer;
        }
        const auto quantity = readQuantity(line.quantity);
        if (!quantity) {
            answer.error = quantityProblem(line.quantity);
            return answer;
        }
        return weighPlate(line, *plate->first, plate->second, *quantity);
    }
    const SizeIndex& sizes = sizesOf(*kind);
    // Checks run in the order kind, size, quantity, material, length, and the first to fail gives
    // the line's only message.
    const SizeMatch match = sizes.find(line.size);
    if (!match.index) {
        answer.error = sizeProblem(sizes, line.size, match);
        return answer;
    }
    const auto quantity = readQuantity(line.quantity);
    if (!quantity) {
        answer.error = quantityProblem(line.quantity);
        return answer;
    }

    DensityChoice density;
    PipeChoice pipe;
    const std::string_view material = trimmed(line.material);
    if (kind->pipe) {
        // The pipe's option buttons: "SGP", "STPG 40", "SUS-TP 5S" (SGP when empty).
        const auto named = pipeChoiceNamed(material.empty() ? "SGP" : material);
        // Without a named choice, problem is sure to hold a text, so named can be dereferenced
        // once problem has been ruled out.
        const auto problem = named ? pipeChoiceProblem(*kind->pipe, named->first, named->second)
                                   : std::optional<std::string>("パイプの材質が見つかりません: " + echoed(material));
        if (problem) {
            answer.error = *problem;
            return answer;
        }
        pipe = named->first;
        answer.material = pipeMaterialCaption(pipe.material);
    } else if (kind->section->fixedDensity != 0) {
        // With a fixed density, even a valid material name is refused instead of being ignored.
        if (!material.empty()) {
            answer.error = "この種類は材質を選べません: " + echoed(material);
            return answer;
        }
        answer.material = std::string(kind->section->caption);
    } else if (!chooseMaterial(material, density, answer)) {
        return answer;
    }

    const PreparedSection& section = prepared(*kind, *match.index, density, pipe);
    // Set before the warnings are tested, so a line refused for its length still carries its unit
    // mass.
    answer.unitMass = section.shown().unitMass;
    if (section.shown().warning) {
        answer.error = std::string(warningText(*section.shown().warning));
        return answer;
    }
    const WeightView weight = section.weight(line.length);
    if (weight.warning) {
        answer.error = std::string(warningText(*weight.warning));
        return answer;
    }
    weighPieces(answer, *weight.weight, weight.grams, *quantity);
    return answer;
}

} // namespace tav::bill
