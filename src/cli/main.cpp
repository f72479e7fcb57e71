// tavrilo-calc: the calculator windows' answers for scripts, and a bill of
// materials weighed line by line. Every figure comes from the same
// procedures as the windows.

#include "answer.h"
#include "batch.h"
#include "core/materials.h"
#include "core/numbers.h"
#include "kinds.h"
#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string>

using namespace tav;
using namespace tav::cli;

namespace {

constexpr int answered = 0;
constexpr int refused = 1;
constexpr int usageError = 2;

constexpr const char* helpText = R"(使い方: tavrilo-calc COMMAND [OPTIONS]

鋼材の重量を、画面と同じ手順と同じ数字で計算します。

コマンド:
  shapes                      形状の一覧（キーと名称）
  sizes KIND                  KIND の寸法の一覧（0 から数えた位置つき）
  section KIND SIZE           寸法 SIZE の断面積・単位質量、--length があれば重量
  section KIND --index N      一覧の N 番目（0 から）の寸法で同じく
  batch [FILE|-]              CSV の部材表を一行ずつ計算し、材質ごとと全体の合計を出します

オプション:
  --length MM                 長さ (mm)
  --material NAME             材質（SS400, SUS201-305 など、画面の一覧の名前）
  --density TEXT              基本質量 (kg/mm・m²) を直接指定
  --index N                   寸法を一覧の位置で指定
  --json                      結果を JSON で出力（batch は一行に一つ）
  -h, --help                  この説明を表示
  -v, --version               版を表示

SIZE は一覧の表記で、空白・大文字小文字・「×」「*」と「x」の違いは問いません
（例: L75x75x6, "l 75×75×6", H100x50x5/7, JIS50kg）。

終了コード: 0 計算できた, 1 計算できなかった（画面と同じメッセージを表示）, 2 使い方の誤り
)";

std::string utf8(const QString& s)
{
    return s.toStdString();
}
QString qtext(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

void print(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}
void printJson(const QJsonObject& object)
{
    print(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
    print("\n");
}

int usage(const std::string& message)
{
    std::fprintf(stderr, "tavrilo-calc: %s\n詳しくは tavrilo-calc --help をご覧ください。\n", message.c_str());
    return usageError;
}

int shapes(bool json)
{
    for (const SectionKind& k : sectionKinds()) {
        if (json)
            printJson({{QStringLiteral("key"), qtext(k.key)}, {QStringLiteral("caption"), qtext(k.section->caption)}});
        else
            print(std::string(k.key) + "\t" + std::string(k.section->caption) + "\n");
    }
    return answered;
}

int sizes(const SectionKind& kind, bool json)
{
    const auto& captions = sizesOf(kind).captions();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (json)
            printJson(
                {{QStringLiteral("index"), static_cast<qint64>(i)}, {QStringLiteral("size"), qtext(captions[i])}});
        else
            print(std::to_string(i) + "\t" + captions[i] + "\n");
    }
    return answered;
}

int section(const SectionKind& kind, std::size_t index, const DensityChoice& density,
            const std::optional<std::string>& length, bool json)
{
    const SectionAnswer a = answerSection({kind.section, index, density, length});
    if (json) {
        QJsonObject dimensions;
        for (const auto& [letters, text] : a.dimensions)
            dimensions.insert(qtext(letters), qtext(text));
        QJsonObject object{
            {QStringLiteral("kind"), qtext(kind.key)}, {QStringLiteral("index"), static_cast<qint64>(index)},
            {QStringLiteral("size"), qtext(a.size)},   {QStringLiteral("dimensions"), dimensions},
            {QStringLiteral("area"), qtext(a.area)},   {QStringLiteral("unit_mass"), qtext(a.unitMass)}};
        if (!a.density.empty())
            object.insert(QStringLiteral("density"), qtext(a.density));
        if (a.length)
            object.insert(QStringLiteral("length"), qtext(*a.length));
        if (a.weight && !a.warning)
            object.insert(QStringLiteral("weight"), qtext(*a.weight));
        if (a.warning)
            object.insert(QStringLiteral("error"), qtext(warningText(*a.warning)));
        printJson(object);
        return a.warning ? refused : answered;
    }
    if (a.warning) {
        std::fprintf(stderr, "%s\n", std::string(warningText(*a.warning)).c_str());
        return refused;
    }
    std::string out = "kind\t" + std::string(kind.key) + "\nsize\t" + a.size + "\n";
    for (const auto& [letters, text] : a.dimensions)
        out += letters + "\t" + text + "\n";
    out += "area\t" + a.area + "\nunit_mass\t" + a.unitMass + "\n";
    if (!a.density.empty())
        out += "density\t" + a.density + "\n";
    if (a.length)
        out += "length\t" + *a.length + "\nweight\t" + *a.weight + "\n";
    print(out);
    return answered;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrilo-calc"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(version::text));

    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption length(QStringLiteral("length"), QString(), QStringLiteral("MM"));
    const QCommandLineOption material(QStringLiteral("material"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption density(QStringLiteral("density"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption index(QStringLiteral("index"), QString(), QStringLiteral("N"));
    parser.addOptions({help, versionOption, json, length, material, density, index});
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(utf8(parser.errorText()));
    if (parser.isSet(help)) {
        print(helpText);
        return answered;
    }
    if (parser.isSet(versionOption)) {
        print(std::string("tavrilo-calc ") + version::text + "\n");
        return answered;
    }

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usage("コマンドがありません。");
    const QString command = args.front();
    const bool asJson = parser.isSet(json);

    if (command == QStringLiteral("shapes") && args.size() == 1)
        return shapes(asJson);

    if (command == QStringLiteral("batch") && args.size() <= 2) {
        const QString file = args.size() == 2 ? args[1] : QStringLiteral("-");
        std::FILE* in = stdin;
        if (file != QStringLiteral("-")) {
            in = std::fopen(QFile::encodeName(file).constData(), "rb");
            if (!in)
                return usage("ファイルを開けません: " + utf8(file));
        }
        const bool ok = runBatch(in, stdout, asJson ? Format::Json : Format::Text);
        if (in != stdin)
            std::fclose(in);
        return ok ? answered : refused;
    }

    if ((command != QStringLiteral("sizes") && command != QStringLiteral("section")) || args.size() < 2)
        return usage("コマンドが正しくありません: " + utf8(args.join(QLatin1Char(' '))));
    const SectionKind* kind = findSectionKind(utf8(args[1]));
    if (!kind)
        return usage("種類が見つかりません: " + utf8(args[1]) + "（tavrilo-calc shapes で一覧を表示します）");
    if (command == QStringLiteral("sizes"))
        return args.size() == 2 ? sizes(*kind, asJson) : usage("sizes に寸法は要りません。");

    // section KIND SIZE | section KIND --index N
    const SizeIndex& entries = sizesOf(*kind);
    std::size_t row = 0;
    if (parser.isSet(index)) {
        if (args.size() != 2)
            return usage("SIZE と --index は一緒に使えません。");
        bool ok = false;
        const qulonglong n = parser.value(index).toULongLong(&ok);
        if (!ok || n >= entries.captions().size())
            return usage("--index は 0 から " + std::to_string(entries.captions().size() - 1) + " までの整数です。");
        row = static_cast<std::size_t>(n);
    } else {
        if (args.size() != 3)
            return usage("寸法 SIZE か --index N を一つ指定してください。");
        const std::string size = utf8(args[2]);
        const SizeMatch match = entries.find(size);
        if (!match.index)
            return usage(sizeProblem(entries, size, match));
        row = *match.index;
    }

    DensityChoice choice;
    if (parser.isSet(material) && parser.isSet(density))
        return usage("--material と --density は一緒に使えません。");
    if (kind->section->fixedDensity != 0 && (parser.isSet(material) || parser.isSet(density)))
        return usage("この種類は材質を選べません（基本質量は一定です）。");
    if (parser.isSet(material)) {
        const std::string name = utf8(parser.value(material));
        if (!densityOf(name)) {
            std::string names;
            for (const Material& m : materials)
                names += (names.empty() ? "" : ", ") + std::string(m.name);
            return usage("材質が見つかりません: " + name + "（" + names + "）");
        }
        choice = {DensityChoice::Kind::Material, name};
    } else if (parser.isSet(density)) {
        choice = {DensityChoice::Kind::Typed, utf8(parser.value(density))};
    }
    std::optional<std::string> lengthText;
    if (parser.isSet(length))
        lengthText = utf8(parser.value(length));
    return section(*kind, row, choice, lengthText, asJson);
}
