// tavrilo-calc: the calculator windows' answers for scripts, and a bill of
// materials weighed line by line. Every figure comes from the same
// procedures as the windows.

#include "bill/answer.h"
#include "bill/batch.h"
#include "bill/json.h"
#include "bill/shapes.h"
#include "bill/text.h"
#include "core/materials.h"
#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

using namespace tav;
using namespace tav::bill;

namespace {

// The exit codes that helpText lists for scripts; a change here has to be made there too.
constexpr int answered = 0;
// Covers a plate or section answer that carries a warning, and a batch in which not all lines
// could be weighed.
constexpr int refused = 1;
constexpr int usageError = 2;
constexpr int inputOutputError = 3;

// Printed as it stands, line breaks included. The raw string ends at the first closing parenthesis
// followed directly by a double quote, so the text must not contain that pair.
constexpr const char* helpText = R"(使い方: tavrilo-calc COMMAND [OPTIONS]

鋼材の重量を、画面と同じ手順と同じ数字で計算します。

コマンド:
  shapes                      形状の一覧（キーと名称）
  sizes KIND                  KIND の寸法の一覧（0 から数えた位置つき）
  section KIND SIZE           寸法 SIZE の断面積・単位質量、--length があれば重量
  section KIND --index N      一覧の N 番目（0 から）の寸法で同じく
  plate WINDOW VARIANT NAME=TEXT...
                              プレート（square 角, round 丸, triangle 三角）の VARIANT 番目
                              （1〜3）の重量。NAME は入力欄の文字（A, B, D, A1, X, d など）、
                              板厚は t（例: plate round 3 D=500 A=200 X=4 d=22 t=20）
  batch [FILE|-]              CSV の部材表を一行ずつ計算し、材質ごとと全体の合計を出します

オプション:
  --length MM                 長さ (mm)
  --material NAME             材質（SS400, SUS201-305 など、画面の一覧の名前）
  --density TEXT              基本質量 (kg/mm・m²) を直接指定
  --index N                   寸法を一覧の位置で指定
  --pipe SGP|STPG|SUS         パイプの材質（SGP, STPG STPT, SUS-TP。既定は SGP）
  --schedule N                パイプのスケジュール（5〜160、SUS-TP の 5S/10S/20S は 5/10/20。既定は 20）
  --json                      結果を JSON で出力（batch は一行に一つ）
  -h, --help                  この説明を表示
  -v, --version               版を表示

SIZE は一覧の表記で、空白・大文字小文字・「×」「*」と「x」の違いは問いません
（例: L75x75x6, "l 75×75×6", H100x50x5/7, JIS50kg）。

終了コード: 0 計算できた, 1 計算できなかった（画面と同じメッセージを表示）, 2 使い方の誤り,
          3 読み込みか書き出しの誤り（ファイルを読めない、出力先に書けないなど）
)";

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Output goes through stdout's buffer; whether it all arrived is checked once,
// when the program ends (finished()).
void print(std::string_view text)
{
    // The size is passed along because a string_view need not end in a null byte.
    std::fwrite(text.data(), 1, text.size(), stdout);
}
void printJson(const JsonObject& object)
{
    // The newline after the object makes a listing such as sizes one JSON object per line.
    print(object.text() + "\n");
}

// Takes the error number as a parameter instead of reading errno, since runBatch hands back its
// own in the outcome and errno may have changed by then.
int inputOutputFailure(const std::string& what, int error)
{
    std::fprintf(stderr, "tavrilo-calc: %s (%s)\n", what.c_str(), std::strerror(error));
    return inputOutputError;
}

// The exit status once everything is written: a failed write is no answer.
int finished(int status)
{
    // fflush only tells about the bytes still in the buffer; ferror remembers the failure of an
    // earlier fwrite, whose result print ignores. Either one replaces the status, so even a
    // refused answer then ends with 3.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return inputOutputFailure("標準出力に書き出せません", errno);
    return status;
}

// Writes to stderr, leaving stdout to the answers, and returns the status so that a caller can end
// with a single return.
int usage(const std::string& message)
{
    std::fprintf(stderr, "tavrilo-calc: %s\n詳しくは tavrilo-calc --help をご覧ください。\n", message.c_str());
    return usageError;
}

int shapes(bool json)
{
    // The family, which tells sections from plates, appears in JSON only; the text form has just
    // key and caption, separated by a tab.
    const auto line = [json](std::string_view key, std::string_view caption, std::string_view family) {
        if (json)
            printJson(JsonObject().add("key", key).add("caption", caption).add("family", family));
        else
            print(std::string(key) + "\t" + std::string(caption) + "\n");
    };
    for (const SectionKind& k : sectionKinds())
        line(k.key, k.section->caption, "section");
    for (const PlateKind& k : plateKinds())
        line(k.key, k.plates->caption, "plate");
    return answered;
}

// What the user asked for as --material or --density, or a usage problem.
std::optional<std::string> densityChoice(const QCommandLineParser& parser, const QCommandLineOption& material,
                                         const QCommandLineOption& density, DensityChoice& choice)
{
    // A returned string is the message for usage, and choice is then left alone. With neither
    // option set, choice keeps the caller's default and nothing is returned.
    if (parser.isSet(material) && parser.isSet(density))
        return "--material と --density は一緒に使えません。";
    if (parser.isSet(material)) {
        const std::string name = utf8(parser.value(material));
        // The name has to match exactly: "ss400" is not "SS400", so it gets the message with the
        // list of names. Only the name goes into choice; the density found here just proves that
        // the material exists.
        if (!densityOf(name)) {
            std::string names;
            for (const Material& m : materials)
                names += (names.empty() ? "" : ", ") + std::string(m.name);
            return "材質が見つかりません: " + echoed(name) + "（" + names + "）";
        }
        choice = {DensityChoice::Kind::Material, name};
    } else if (parser.isSet(density)) {
        // The typed text goes on unread, so a text that is no number is not caught here.
        choice = {DensityChoice::Kind::Typed, utf8(parser.value(density))};
    }
    return std::nullopt;
}

// variant counts from 0, as in the request, and is shown counting from 1, as the user typed it: 3
// on the command line is 2 here and 3 again in the output.
int plate(const PlateKind& kind, std::size_t variant, const PlateRequest& request, bool json)
{
    const PlateAnswer a = answerPlate(request);
    if (json) {
        JsonObject boxes;
        for (const auto& [letters, text] : a.boxes)
            boxes.add(letters, text);
        JsonObject object;
        object.add("window", kind.key)
            .add("variant", static_cast<std::int64_t>(variant + 1))
            .add("boxes", boxes)
            .add("density", a.density);
        // The object gets either an error or a weight. The weight is dereferenced whenever there
        // is no warning, so answerPlate has to set it in that case.
        if (a.warning)
            object.add("error", warningText(*a.warning));
        else
            object.add("weight", *a.weight);
        printJson(object);
        return a.warning ? refused : answered;
    }
    std::string out = "window\t" + std::string(kind.key) + "\nvariant\t" + std::to_string(variant + 1) + "\n";
    for (const auto& [letters, text] : a.boxes)
        out += letters + "\t" + text + "\n";
    out += "density\t" + a.density + "\n";
    if (!a.warning)
        out += "weight\t" + *a.weight + "\n";
    print(out);
    // In text form the boxes and the density have already gone to stdout, without a weight line,
    // and the message goes to stderr. In JSON the message is a field of the object instead.
    if (a.warning) {
        std::fprintf(stderr, "%s\n", std::string(warningText(*a.warning)).c_str());
        return refused;
    }
    return answered;
}

int sizes(const SectionKind& kind, bool json)
{
    // The positions printed are the ones --index accepts, because run checks that option against
    // the same list.
    const auto& captions = sizesOf(kind).captions();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (json)
            printJson(JsonObject().add("index", static_cast<std::int64_t>(i)).add("size", captions[i]));
        else
            print(std::to_string(i) + "\t" + captions[i] + "\n");
    }
    return answered;
}

int section(const SectionKind& kind, const SectionRequest& request, bool json)
{
    const SectionAnswer a = answerSection(request);
    const std::size_t index = request.index;
    if (json) {
        JsonObject dimensions;
        for (const auto& [letters, text] : a.dimensions)
            dimensions.add(letters, text);
        JsonObject object;
        object.add("kind", kind.key)
            .add("index", static_cast<std::int64_t>(index))
            .add("size", a.size)
            .add("dimensions", dimensions)
            .add("area", a.area)
            .add("unit_mass", a.unitMass);
        // An empty density means there is none to show, so the field is left out, not written
        // blank.
        if (!a.density.empty())
            object.add("density", a.density);
        // SGP is shown without a schedule, although pipeChoice holds one for it too; the text form
        // below follows the same rule.
        if (request.pipe) {
            object.add("pipe", pipeMaterialCaption(request.pipeChoice.material));
            if (request.pipeChoice.material != PipeMaterial::SGP)
                object.add("schedule", scheduleCaption(request.pipeChoice.schedule));
        }
        if (a.length)
            object.add("length", *a.length);
        // Beside an error the object still has its size, area and unit mass; only the weight is
        // held back.
        if (a.weight && !a.warning)
            object.add("weight", *a.weight);
        if (a.warning)
            object.add("error", warningText(*a.warning));
        printJson(object);
        return a.warning ? refused : answered;
    }
    // Unlike plate, the text form puts nothing on stdout when there is a warning, only the message
    // on stderr.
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
    if (request.pipe) {
        out += "pipe\t" + pipeMaterialCaption(request.pipeChoice.material) + "\n";
        if (request.pipeChoice.material != PipeMaterial::SGP)
            out += "schedule\t" + scheduleCaption(request.pipeChoice.schedule) + "\n";
    }
    // Warnings have returned above. From here on a length must come with a weight, which is
    // dereferenced without a test.
    if (a.length)
        out += "length\t" + *a.length + "\nweight\t" + *a.weight + "\n";
    print(out);
    return answered;
}

int batch(const QString& file, bool json)
{
    std::FILE* in = stdin;
    // This name is for messages only; the file is opened by the original argument.
    const std::string name = file == QStringLiteral("-") ? std::string("標準入力") : utf8(file);
    // Binary mode hands the bytes to runBatch unchanged, and encodeName gives the path in the
    // encoding Qt uses for file names, which need not be the UTF-8 of the messages.
    if (file != QStringLiteral("-")) {
        in = std::fopen(QFile::encodeName(file).constData(), "rb");
        if (!in)
            return inputOutputFailure("ファイルを開けません: " + name, errno);
    }
    const BatchOutcome outcome = runBatch(in, stdout, json ? Format::Json : Format::Csv);
    // stdin was not opened here, so it is not closed here. The outcome already holds its error
    // number, which fclose cannot disturb.
    if (in != stdin)
        std::fclose(in);
    switch (outcome.failure) {
    case BatchOutcome::Failure::Read:
        return inputOutputFailure("読み込めません: " + name, outcome.error);
    case BatchOutcome::Failure::Write:
        return inputOutputFailure("標準出力に書き出せません", outcome.error);
    case BatchOutcome::Failure::None:
        break;
    }
    // A run that read and wrote everything still ends with 1 if a line could not be weighed.
    return outcome.allWeighed ? answered : refused;
}

// Checks the command line from the general to the particular: options, command, kind, then boxes
// or size with the remaining options. A command function is called only once its words are
// accepted, so a usage error leaves stdout empty.
int run()
{
    QCommandLineParser parser;
    // The descriptions are empty because helpText is printed in place of the help Qt would build
    // from them.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption length(QStringLiteral("length"), QString(), QStringLiteral("MM"));
    const QCommandLineOption material(QStringLiteral("material"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption density(QStringLiteral("density"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption index(QStringLiteral("index"), QString(), QStringLiteral("N"));
    const QCommandLineOption pipe(QStringLiteral("pipe"), QString(), QStringLiteral("MATERIAL"));
    const QCommandLineOption schedule(QStringLiteral("schedule"), QString(), QStringLiteral("N"));
    parser.addOptions({help, versionOption, json, length, material, density, index, pipe, schedule});
    // parse only reports a problem, where process would print its own message and exit with its
    // own status, bypassing usage and finished.
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(utf8(parser.errorText()));
    // Help comes before any look at the command, so it also works with a missing or wrong one, and
    // it wins over --version when both are given.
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

    // A word too many makes this condition false, and the command then ends at the general message
    // further down. The same goes for batch.
    if (command == QStringLiteral("shapes") && args.size() == 1)
        return shapes(asJson);

    if (command == QStringLiteral("batch") && args.size() <= 2)
        return batch(args.size() == 2 ? args[1] : QStringLiteral("-"), asJson);

    if (command == QStringLiteral("plate")) {
        if (args.size() < 3)
            return usage("plate WINDOW VARIANT NAME=TEXT... と指定してください。");
        const PlateKind* kind = findPlateKind(utf8(args[1]));
        if (!kind)
            return usage("プレートが見つかりません: " + echoed(utf8(args[1])) + "（square, round, triangle）");
        bool ok = false;
        const int variant = args[2].toInt(&ok);
        // Keeps the index into variants between 0 and 2; without this check the lookup below could
        // run past the end.
        if (!ok || variant < 1 || variant > 3)
            return usage("VARIANT は 1 から 3 までの整数です。");
        PlateRequest request{kind->plates, static_cast<std::size_t>(variant - 1), {}, {}};
        // The letters of the chosen variant decide which NAME=TEXT words are accepted. With "plate
        // round 3 D=500 t=20", args[3] and args[4] are read against the letters of variants[2],
        // and the first word that does not fit ends the command.
        const std::vector<std::string> letters = plateBoxLetters(kind->plates->variants[request.variant]);
        for (qsizetype i = 3; i < args.size(); ++i) {
            const std::string word = utf8(args[i]);
            auto box = readPlateBox(word, letters);
            if (!box)
                return usage(plateBoxProblem(word, letters));
            request.texts.push_back(std::move(*box));
        }
        if (parser.isSet(length) || parser.isSet(index))
            return usage("プレートに --length と --index は使えません。");
        if (const auto problem = densityChoice(parser, material, density, request.density))
            return usage(*problem);
        return plate(*kind, request.variant, request, asJson);
    }

    // plate has returned by now, so what is left must be sizes or section with a kind. Unknown
    // commands, shapes or batch with extra words, and a bare sizes all end here.
    if ((command != QStringLiteral("sizes") && command != QStringLiteral("section")) || args.size() < 2)
        return usage("コマンドが正しくありません: " + echoed(utf8(args.join(QLatin1Char(' ')))));
    const SectionKind* kind = findSectionKind(utf8(args[1]));
    if (!kind)
        return usage("種類が見つかりません: " + echoed(utf8(args[1])) + "（tavrilo-calc shapes で一覧を表示します）");
    if (command == QStringLiteral("sizes"))
        return args.size() == 2 ? sizes(*kind, asJson) : usage("sizes に寸法は要りません。");

    // section KIND SIZE | section KIND --index N
    const SizeIndex& entries = sizesOf(*kind);
    // Both ways of naming a size end in a position in the kind's list, which is what the request
    // carries.
    std::size_t row = 0;
    if (parser.isSet(index)) {
        if (args.size() != 2)
            return usage("SIZE と --index は一緒に使えません。");
        bool ok = false;
        const qulonglong n = parser.value(index).toULongLong(&ok);
        // The comparison comes before the cast to size_t, so a huge number cannot wrap round into
        // the range. In a list of 10 entries, 9 is the last position accepted and 10 is refused.
        if (!ok || n >= entries.captions().size())
            return usage("--index は 0 から " + std::to_string(entries.captions().size() - 1) + " までの整数です。");
        row = static_cast<std::size_t>(n);
    } else {
        if (args.size() != 3)
            return usage("寸法 SIZE か --index N を一つ指定してください。");
        const std::string size = utf8(args[2]);
        const SizeMatch match = entries.find(size);
        // The failed match is handed to sizeProblem with the typed size, to word the message.
        if (!match.index)
            return usage(sizeProblem(entries, size, match));
        row = *match.index;
    }

    PipeChoice pipeChoice;
    // Only a kind with a pipe catalogue takes these two options; one that is not given leaves its
    // default in pipeChoice.
    if (kind->pipe) {
        if (parser.isSet(pipe)) {
            const auto named = pipeMaterialNamed(utf8(parser.value(pipe)));
            if (!named)
                return usage("パイプの材質が見つかりません: " + echoed(utf8(parser.value(pipe))) +
                             "（SGP, STPG, SUS）");
            pipeChoice.material = *named;
        }
        if (parser.isSet(schedule)) {
            const auto named = scheduleNamed(utf8(parser.value(schedule)));
            if (!named)
                return usage("スケジュールが見つかりません: " + echoed(utf8(parser.value(schedule))));
            pipeChoice.schedule = *named;
        }
        // The combination can be judged only after both options are read. The flag says whether
        // the schedule was typed, which pipeChoice cannot show, since a default looks the same
        // there.
        if (const auto problem = pipeChoiceProblem(*kind->pipe, pipeChoice, parser.isSet(schedule)))
            return usage(*problem);
    } else if (parser.isSet(pipe) || parser.isSet(schedule)) {
        return usage("--pipe と --schedule はパイプ (pipe) だけのオプションです。");
    }

    DensityChoice choice;
    // A fixedDensity other than 0 marks a kind whose density is not open to choice, so either
    // option is refused, not quietly ignored.
    if (kind->section->fixedDensity != 0 && (parser.isSet(material) || parser.isSet(density)))
        return usage("この種類は材質を選べません（基本質量は一定です）。");
    if (const auto problem = densityChoice(parser, material, density, choice))
        return usage(*problem);
    // Unset means that --length was not given. An empty text given to it still counts as set and
    // is passed on for answerSection to judge.
    std::optional<std::string> lengthText;
    if (parser.isSet(length))
        lengthText = utf8(parser.value(length));
    // The request is filled by position, so the order here has to follow the fields of
    // SectionRequest.
    return section(*kind, {kind->section, row, choice, lengthText, kind->pipe, pipeChoice}, asJson);
}

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before run is called, because QCoreApplication::arguments() needs the application
    // object.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrilo-calc"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(version::text));
    // Each return of run passes through finished, so lost output is noticed after help and
    // listings as well as after a calculation.
    return finished(run());
}
