// The bill library: finding sizes as people write them, and bills of
// materials weighed line by line, whatever the file holds.

#include "bill/batch.h"
#include "bill/csv.h"
#include "bill/json.h"
#include "bill/price.h"
#include "bill/shapes.h"
#include "bill/text.h"
#include "bill/totals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace tav::bill;

namespace {

// A function rather than a global, so that the angle list is looked up by the tests that want it
// and not while the program starts; ColdListsOnManyThreads relies on lists that nothing has
// touched. The key must name a kind, since the result of the lookup is dereferenced as it comes.
const SizeIndex& angles()
{
    return sizesOf(*findSectionKind("angle"));
}

// Captions carry padding blanks, while people type without them, in small letters, with ×, * or X
// between the numbers, or in full-width characters. Five spellings below must all lead to the one
// caption "L 75x 75x 6".
TEST(Sizes, WrittenAsPeopleWriteThem)
{
    // A leading part is enough when a single entry begins with it: "H200x100" leads to
    // "H200x100x5.5/  8", while the bare "H200" begins three entries and is refused in
    // AmbiguousNamesEveryMatch.
    const struct {
        const char* kind;
        const char* written;
        const char* caption;
    } cases[] = {
        {"angle", "L75x75x6", "L 75x 75x 6"},
        {"angle", "l 75×75×6", "L 75x 75x 6"},
        {"angle", "L75*75*6", "L 75x 75x 6"},
        {"angle", "Ｌ７５×７５×６", "L 75x 75x 6"},
        {"angle", "L 20x 20x 3", "L 20x 20x 3"},
        {"angle", "L100X100X7", "L100x100x 7"},
        {"channel", "C150x75x6.5", "C150x 75x 6.5"},
        {"h-beam", "H100x50x5/7", "H100x 50x  5/  7"},
        // Without the kind's letter or sign, and a leading part that begins one entry only.
        {"flat-bar", "6x50", "FB    6x 50"},
        {"flat-bar", "fb6x50", "FB    6x 50"},
        {"round-bar", "22", "φ 22"},
        {"round-bar", "φ22", "φ 22"},
        {"square-bar", "25", "□ 25"},
        {"angle", "75x75x6", "L 75x 75x 6"},
        {"rail", "50kg", "JIS50kgレール"},
        {"h-beam", "H200x100", "H200x100x5.5/  8"},
        {"h-beam", "200x100", "H200x100x5.5/  8"},
        {"pipe", "100A", "100A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const SizeIndex& sizes = sizesOf(*findSectionKind(c.kind));
        const SizeMatch match = sizes.find(c.written);
        // ASSERT leaves the test at the first spelling without an entry, because the next line
        // dereferences the index.
        ASSERT_TRUE(match.index);
        EXPECT_EQ(sizes.captions()[*match.index], c.caption);
    }
}

TEST(Sizes, UnknownNamesTheClosestEntries)
{
    const SizeMatch match = angles().find("L75x75x7");
    EXPECT_FALSE(match.index);
    // Candidates are filled in for both kinds of failure. The flag tells them apart: false means
    // near misses, true means that each candidate fits the text equally well, and the wording of
    // sizeProblem differs accordingly.
    EXPECT_FALSE(match.ambiguous);
    ASSERT_EQ(match.candidates.size(), 3u);
    EXPECT_EQ(sizeProblem(angles(), "L75x75x7", match),
              "寸法が見つかりません: L75x75x7（近いもの: L 75x 75x 6, L 75x 75x 9, L 75x 75x12）");
}

TEST(Sizes, AmbiguousNamesEveryMatch)
{
    const SizeIndex& hBeams = sizesOf(*findSectionKind("h-beam"));
    // "H200" stands for a whole first number, so the entries that go on with an "x" after it are
    // its matches. All three are named, in list order, for the user to pick from.
    const SizeMatch begun = hBeams.find("H200");
    EXPECT_FALSE(begun.index);
    EXPECT_EQ(sizeProblem(hBeams, "H200", begun),
              "寸法が一つに決まりません: H200（候補: H200x100x5.5/  8, H200x200x  8/ 12, H200x204x 12/ 12）");
    // A leading part ends at an "x": "H20" begins nothing.
    EXPECT_FALSE(hBeams.find("H20").ambiguous);

    // A list made by hand, since it needs two captions that differ in nothing but their blanks.
    // "fb6x50" fits both of them, and the 9x 50 entry must stay out of the message.
    const SizeIndex sizes({"FB 6x 50", "FB  6x50", "FB 9x 50"});
    const SizeMatch match = sizes.find("fb6x50");
    EXPECT_FALSE(match.index);
    EXPECT_TRUE(match.ambiguous);
    EXPECT_EQ(sizeProblem(sizes, "fb6x50", match), "寸法が一つに決まりません: fb6x50（候補: FB 6x 50, FB  6x50）");
}

// A whole bill through the batch: its output and how it ended.
struct BatchRun {
    // The raw bytes, so that line ends, quotes and byte-order marks can be compared too.
    std::string out;
    // Whether every line and total got its weight, and otherwise which failure, if one, ended the
    // run.
    BatchOutcome outcome;
    std::vector<std::string> rows() const; // one per output line
};

// Cuts at each LF without regard to quotes: a quoted field that holds a line end would come out as
// two rows. Tests with such fields compare `out` itself.
std::vector<std::string> BatchRun::rows() const
{
    std::vector<std::string> rows;
    // A view into `out`, so the loop moves along without copying; the rows themselves are copies
    // and may outlive the run.
    std::string_view rest = out;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // EXPECT and not ASSERT, which can't be used in a function that returns a value. The loop
        // therefore goes on after a failure and has to cope with npos below.
        EXPECT_NE(end, std::string_view::npos) << "the last row has no line end";
        rows.emplace_back(rest.substr(0, end));
        // npos + 1 would wrap round to 0, take nothing off and loop for good; a last row without
        // its line end takes the whole rest instead.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return rows;
}

// Reads a file from its start and closes it, so the caller must not use it again.
std::string contents(std::FILE* file)
{
    // The writer left the position at the end. C also asks for a repositioning between writing to
    // a stream and reading from it.
    std::rewind(file);
    std::string text;
    // An int, so that EOF stays distinct from the byte 0xFF, which the garbage lines hold.
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// Runs one input through real temporary files, as runBatch reads and writes FILE streams. The
// defaults are one thread and blocks of 2^18 = 262144 bytes, which hold most of the bills here in
// one piece.
BatchRun weigh(const std::string& input, Format format = Format::Csv, unsigned threads = 1,
               std::size_t block = std::size_t{1} << 18)
{
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::FILE* out = std::tmpfile();
    const BatchOutcome outcome = runBatch(in, out, format, threads, block);
    // Only the input is closed here; contents() closes the output once it has read it.
    std::fclose(in);
    return {contents(out), outcome};
}

// The ways of cutting a bill: one block on this thread, and small blocks on
// several threads, so that lines and line ends fall on every border.
const std::pair<unsigned, std::size_t> cuts[] = {{1, std::size_t{1} << 18}, {3, 7}, {4, 64}};

// The piece weight is rounded to whole grams before it is multiplied, so a reader can check each
// row by hand: 37.676 x 2 = 75.352 and 7.803 x 3 = 23.409. The totals add those same rounded
// figures.
TEST(Batch, WeighsEachLineAndTotalsPerMaterialInWholeGrams)
{
    const std::string input = "kind,size,length,quantity,material,note\n"
                              "angle,L75x75x6,5500,2,,beam 1\n"
                              "angle,\"L 20x 20x 3\",1000,1,SUS317J1,\"bracket, left\"\n"
                              "h-beam,H100x50x4/6,1000,3,SS400,\n"
                              "angle,L 20x20x3,1000,3,7.85,typed\n";
    // An empty material counts as SS400: 75.352 + 23.409 = 98.761. A typed density gets a total of
    // its own under 基本質量, even beside a named material. Sizes come back as written, not as
    // captions, and quotes are kept only where the field needs them, as in the note with a comma.
    // Material totals follow the order in which the materials first appear.
    const std::vector<std::string> expected = {
        "kind,size,length,quantity,material,note,unit_mass,piece_weight,line_weight,error",
        "angle,L75x75x6,5500,2,,beam 1,6.85,37.676,75.352,",
        "angle,L 20x 20x 3,1000,1,SUS317J1,\"bracket, left\",0.902,0.902,0.902,",
        "h-beam,H100x50x4/6,1000,3,SS400,,7.803,7.803,23.409,",
        "angle,L 20x20x3,1000,3,7.85,typed,0.885,0.885,2.655,",
        "total,,,,SS400,,,,98.761,",
        "total,,,,SUS317J1,,,,0.902,",
        "total,,,,基本質量 7.85,,,,2.655,",
        "total,,,,,,,,102.318,",
    };
    for (const auto& [threads, block] : cuts) {
        SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block);
        const BatchRun run = weigh(input, Format::Csv, threads, block);
        EXPECT_TRUE(run.outcome.allWeighed);
        EXPECT_EQ(run.rows(), expected);
    }
}

// A line or a total beyond what a kg text shows exactly (10^15 g) is refused,
// never wrapped around. 157 kg a plate (A=1000 B=2000 t=10), 2147483647
// pieces: 337154932579 kg a line; three lines pass 10^12 kg, and a line of
// the same plates 30 mm thick (471 kg) does so alone.
TEST(Batch, WeightsBeyondAnExactTextAreRefused)
{
    // The length is empty because a plate takes none, and the quantity is the largest a signed
    // 32-bit integer holds.
    const std::string plates = "square-1,A=1000 B=2000 t=10,,2147483647";
    const std::string line = plates + ",,,,157,337154932579,";
    const std::string tooLarge = "数値が大きすぎて計算できません！";

    BatchRun run = weigh(plates + "\n" + plates + "\n");
    EXPECT_TRUE(run.outcome.allWeighed);
    EXPECT_EQ(run.rows(),
              (std::vector<std::string>{line, line, "total,,,,SS400,,,,674309865158,", "total,,,,,,,,674309865158,"}));

    run = weigh(plates + "\n" + plates + "\n" + plates + "\n");
    // The three lines all have their weights; the refused totals alone make the outcome false.
    EXPECT_FALSE(run.outcome.allWeighed);
    EXPECT_EQ(run.rows(), (std::vector<std::string>{line, line, line, "total,,,,SS400,,,,," + tooLarge,
                                                    "total,,,,,,,,," + tooLarge}));

    // The overall total is exact again once a negative density takes a line
    // back, whichever block holds which line.
    const std::string input = plates + "\n" + plates + "\n" + plates + "\n" + plates + ",-7.85\n";
    // A sum must go on counting after it has passed the limit instead of sticking there. Three
    // plates less one make 674309865158 kg overall, which is exact again, while the SS400 total
    // still holds three and stays refused.
    for (const auto& [threads, block] : cuts) {
        run = weigh(input, Format::Csv, threads, block);
        EXPECT_FALSE(run.outcome.allWeighed);
        const std::vector<std::string> rows = run.rows();
        // Four lines and three totals; the input has no header, so no header row comes out. ASSERT
        // guards the indexes that follow.
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(rows[4], "total,,,,SS400,,,,," + tooLarge);
        EXPECT_EQ(rows[5], "total,,,,基本質量 -7.85,,,,-337154932579,");
        EXPECT_EQ(rows[6], "total,,,,,,,,674309865158,");
    }

    run = weigh("square-1,A=1000 B=2000 t=30,,2147483647\n");
    EXPECT_FALSE(run.outcome.allWeighed);
    // A piece of 471 kg would have an exact text, yet the refused line leaves its piece weight
    // empty along with its line weight.
    EXPECT_EQ(run.rows().front(), "square-1,A=1000 B=2000 t=30,,2147483647,,,,,," + tooLarge);
}

// The material of a pipe picks its table as well as its total: an empty one is counted under SGP,
// "STPG 40" under "STPG STPT". Plates carry their measures as name=value pairs in the size field
// and leave the length empty.
TEST(Batch, PipesByTheirButtonsAndPlatesByTheirBoxes)
{
    const BatchRun run = weigh("pipe,100A,1000,1\n"
                               "pipe,300A,6000,2,STPG 40\n"
                               "pipe,550A,1000,1\n"
                               "pipe,15A,1000,1,STPG sch5\n"
                               "rail,JIS 6kg,1000,1\n"
                               "square-1,A=1000 B=2000 t=10,,1\n"
                               "round-3,D=500 A=200 X=4 d=22 t=20,,2,SUS317J1\n"
                               "square-2,A=100 B=100 D=abc t=3,,1\n"
                               "round-1,D=-5 t=1,,1\n"
                               "square-1,A=1 B=2 t=3,100,1\n");
    EXPECT_FALSE(run.outcome.allWeighed);
    // The 300A pipe weighs 78.287 x 6 = 469.722 kg apiece and 939.444 kg for two; the plate 1000 x
    // 2000 x 10 mm at 7.85 weighs 157 kg. The 550A pipe shows a unit mass of 0 beside its error,
    // while the unknown schedule shows none. Refused lines add nothing: the five totals above the
    // last make 1166.887.
    const std::vector<std::string> expected = {
        "pipe,100A,1000,1,,,12.185,12.185,12.185,",
        "pipe,300A,6000,2,STPG 40,,78.287,469.722,939.444,",
        "pipe,550A,1000,1,,,0,,,申し訳ありませんが、データにありません。",
        "pipe,15A,1000,1,STPG sch5,,,,,\"この材質にないスケジュールです（10, 20, 30, 40, 60, 80, 100, 120, 140, "
        "160）\"",
        "rail,JIS 6kg,1000,1,,,5.97,5.966,5.966,",
        "square-1,A=1000 B=2000 t=10,,1,,,,157,157,",
        "round-3,D=500 A=200 X=4 d=22 t=20,,2,SUS317J1,,,26.146,52.292,",
        "square-2,A=100 B=100 D=abc t=3,,1,,,,,,数値以外の文字が存在するので計算できません！",
        "round-1,D=-5 t=1,,1,,,,,,負の値は計算できません！",
        "square-1,A=1 B=2 t=3,100,1,,,,,,プレートに長さは要りません（寸法は size に A=… t=… と書きます）",
        "total,,,,SGP,,,,12.185,",
        "total,,,,STPG STPT,,,,939.444,",
        "total,,,,レール(JIS),,,,5.966,",
        "total,,,,SS400,,,,157,",
        "total,,,,SUS317J1,,,,52.292,",
        "total,,,,,,,,1166.887,",
    };
    EXPECT_EQ(run.rows(), expected);
}

TEST(Batch, EveryLineGetsOneRowWhateverItHolds)
{
    // Larger than the largest block in `cuts`, so this one line spans many blocks in each run.
    const std::string hugeField(10 * 1024 * 1024, 'x');
    const struct {
        const char* name;
        // A std::string and not a C string, because one case begins with a NUL byte; its length of
        // 12 is given for the same reason.
        std::string line;
        std::string error; // what the error column begins with; empty: no error
    } cases[] = {
        {"good", "angle,L75x75x6,1000,1", ""},
        {"blank", "", ""},
        {"blanks", "   ", ""},
        {"missing fields", "angle,L75x75x6,1000", "項目が足りません"},
        {"too many fields", "angle,L75x75x6,1000,1,SS400,note,more", "項目が多すぎます"},
        {"trailing empty fields", "angle,L75x75x6,1000,1,SS400,note,,", ""},
        {"stray quote", "angle,\"L75x75x6,1000,1", "CSVの形式が正しくありません"},
        {"quote inside", "angle,L75\"x75x6,1000,1", "CSVの形式が正しくありません"},
        {"unknown kind", "bolt,M12,1000,1", "種類が見つかりません: bolt"},
        {"unknown size", "angle,L75x75x7,1000,1", "寸法が見つかりません: L75x75x7"},
        {"zero quantity", "angle,L75x75x6,1000,0", "数量は1以上の整数で入力してください"},
        {"fractional quantity", "angle,L75x75x6,1000,1.5", "数量は1以上の整数で入力してください"},
        {"quantity beyond 32 bits", "angle,L75x75x6,1000,99999999999", "数量は1以上の整数で入力してください"},
        {"unknown material", "angle,L75x75x6,1000,1,SUS304", "材質が見つかりません: SUS304"},
        {"empty length", "angle,L75x75x6,,1", "数値をいれてください！"},
        {"letters in length", "angle,L75x75x6,12mm,1", "数値以外の文字が存在するので計算できません！"},
        {"length beyond the grams", "angle,L75x75x6,1e400,1", "数値が大きすぎて計算できません！"},
        {"10 MB field", "angle," + hugeField + ",1000,1", "寸法が見つかりません"},
        {"binary garbage", std::string("\x00\xff\xfe,\x01\x80\",\x1b[2J", 12), "CSVの形式が正しくありません"},
        {"half a UTF-8 sequence", "angle,L75x75x6\xe3\x80,1000,1", "寸法が見つかりません"},
        {"quote opened across lines, closed wrongly", "angle,\"L75x75x6,1000,1", "CSVの形式が正しくありません"},
        {"closes it with text after", "angle,L75\"x75x6,1000,1", "CSVの形式が正しくありません"},
        {"good after the bad", "angle,L 20x 20x 3,1000,1", ""},
    };
    // No LF stands inside a case, so each one makes exactly one input line and row i belongs to
    // case i. The good line at the end shows that nothing of a bad line is carried over.
    std::string input;
    for (const auto& c : cases)
        input += c.line + "\r\n";
    for (const auto& [threads, block] : cuts) {
        SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block);
        const BatchRun run = weigh(input, Format::Csv, threads, block);
        EXPECT_FALSE(run.outcome.allWeighed);
        const std::vector<std::string> rows = run.rows();
        // One row too many or too few would shift all that follow, so the count is settled before
        // rows are matched with cases by index.
        ASSERT_EQ(rows.size(), std::size(cases) + 2); // and the SS400 and overall totals
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            const std::string& row = rows[i];
            if (cases[i].error.empty()) {
                // The error column comes last, so a row without an error ends in the comma before
                // it. The message is cut to 200 bytes to keep the 10 MB row out of the test log.
                EXPECT_EQ(row.back(), ',') << row.substr(0, 200);
            } else {
                // The error column is the last; a message with a comma is quoted.
                EXPECT_NE(row.find(cases[i].error), std::string::npos) << row.substr(0, 200);
            }
        }
        // Only the good lines count: 6.85 + 6.85 + 0.885.
        EXPECT_EQ(rows[std::size(cases)], "total,,,,SS400,,,,14.585,");
        // Blank lines count as no error and no weight. All the good lines have an empty material
        // or SS400, which is why both totals agree.
        EXPECT_EQ(rows.back(), "total,,,,,,,,14.585,");
    }
}

// Line ends as every spreadsheet writes them, fields as read, and texts in
// messages cut on characters: each whole output, in both formats where the
// two could differ.
TEST(Batch, LineEndsFieldsAndEchoedTexts)
{
    const std::string header = "kind,size,length,quantity,material,note";
    const std::string headerRow = header + ",unit_mass,piece_weight,line_weight,error\n";
    const std::string item = "angle,L75x75x6,5500,4,,bracing";
    const std::string weighed = item + ",6.85,37.676,150.704,\n";
    const std::string totals = "total,,,,SS400,,,,150.704,\ntotal,,,,,,,,150.704,\n";
    // With no line weighed there is no material to list, only the overall total of 0.
    const std::string none = "total,,,,,,,,0,\n";
    // Quoted because the message itself contains commas.
    const std::string tooFew = "\"項目が足りません（kind,size,length,quantity が要ります）\"\n";
    // Fifty characters of three bytes each in UTF-8, 150 bytes in all, so a cut by bytes would
    // show up as a broken character.
    const std::string fiftyKanji = [] {
        std::string s;
        for (int i = 0; i < 50; ++i)
            s += "鋼";
        return s;
    }();
    // Messages echo at most 40 characters, here 40 x 3 = 120 bytes. In the plate case the leading
    // "A" takes one of the 40, which leaves 39 for the rest.
    const std::string fortyKanji = fiftyKanji.substr(0, 40 * 3);
    // A CR alone ends a line, and CR LF ends one line and not two. After "\r\r\n" the first CR has
    // ended the header and the remaining pair ends a blank line. A line whose quotes don't pair
    // has no fields to show, so it is echoed whole in the note column, with its quotes doubled.
    const struct {
        const char* name;
        std::string input;
        Format format;
        std::string output;
        bool allWeighed;
    } cases[] = {
        {"CR line ends", header + "\r" + item + "\r", Format::Csv, headerRow + weighed + totals, true},
        {"CR LF line ends", header + "\r\n" + item + "\r\n", Format::Csv, headerRow + weighed + totals, true},
        {"a stray CR after the header is a blank line", header + "\r\r\n" + item + "\n", Format::Csv,
         headerRow + ",,,,,,,,,\n" + weighed + totals, true},
        {"a bare CR inside a line ends it", "angle,L75x75x6,5500\r4\n", Format::Csv,
         "angle,L75x75x6,5500,,,,,,," + tooFew + "4,,,,,,,,," + tooFew + none, false},
        {"a quoted line end stays in its field", "angle,L75x75x6,5500,4,,\"two\r\nlines\"\n", Format::Csv,
         "angle,L75x75x6,5500,4,,\"two\r\nlines\",6.85,37.676,150.704,\n" + totals, true},
        {"a stray quote takes no lines after it", "angle,\"L75x75x6,5500,4\n" + item + "\n", Format::Csv,
         ",,,,,\"angle,\"\"L75x75x6,5500,4\",,,,CSVの形式が正しくありません（引用符の対応を確かめてください）\n" +
             weighed + totals,
         false},
        {"blanks and tabs of a note are kept", item + " \t\n", Format::Csv,
         "angle,L75x75x6,5500,4,,\"bracing \t\",6.85,37.676,150.704,\n" + totals, true},
        {"a byte-order mark opening a field is kept", "angle,L75x75x6,5500,4,,\xEF\xBB\xBFnote\n", Format::Json,
         "{\"kind\":\"angle\",\"length\":\"5500\",\"line\":1,\"line_weight\":\"150.704\",\"material\":\"\","
         "\"note\":\"\xEF\xBB\xBFnote\",\"piece_weight\":\"37.676\",\"quantity\":\"4\",\"size\":\"L75x75x6\","
         "\"unit_mass\":\"6.85\"}\n"
         "{\"kind\":\"total\",\"line_weight\":\"150.704\",\"material\":\"SS400\"}\n"
         "{\"kind\":\"total\",\"line_weight\":\"150.704\"}\n",
         true},
        {"the file's own mark is not", "\xEF\xBB\xBF" + item + "\n", Format::Csv, weighed + totals, true},
        {"a size cut on characters", "angle," + fiftyKanji + ",1,1\n", Format::Csv,
         "angle," + fiftyKanji + ",1,1,,,,,,寸法が見つかりません: " + fortyKanji + "…\n" + none, false},
        {"a plate box cut on characters", "square-1,A" + fiftyKanji + "=1,,1\n", Format::Csv,
         "square-1,A" + fiftyKanji + "=1,,1,,,,,,\"入力欄が見つかりません: A" + fortyKanji.substr(0, 39 * 3) +
             "…（A, B, t）\"\n" + none,
         false},
        {"a long kind cut too", std::string(100000, 'k') + ",L75x75x6,1,1\n", Format::Csv,
         std::string(100000, 'k') + ",L75x75x6,1,1,,,,,,種類が見つかりません: " + std::string(40, 'k') + "…\n" + none,
         false},
    };
    for (const auto& c : cases) {
        for (const auto& [threads, block] : cuts) {
            SCOPED_TRACE(testing::Message() << c.name << "; " << threads << " threads, blocks of " << block);
            const BatchRun run = weigh(c.input, c.format, threads, block);
            // The output is compared as a whole, since rows() would cut the quoted line end in two
            // and hide differences between CR and LF.
            EXPECT_EQ(run.out, c.output);
            EXPECT_EQ(run.outcome.allWeighed, c.allWeighed);
        }
    }
}

// A header that names unit_price prices the lines: the amount is the weight
// in grams times the price / 1000 in whole yen, halves away from zero, and
// the totals add the lines' whole yen.
TEST(Batch, PricedBills)
{
    // The lines try, in turn, a usual price, a half yen up, the same half below zero, no price, an
    // unreadable price and a field too many. With unit_price in the header a line may have seven
    // fields, not six.
    const std::string input = "kind,size,length,quantity,material,note,unit_price\r\n"
                              "angle,L75x75x6,5500,4,,bracing,120\r\n"
                              "square-1,A=1000 B=2000 t=10,,1,,half a yen,0.5\r\n"
                              "square-1,A=1000 B=2000 t=10,,1,-7.85,taken back,0.5\r\n"
                              "angle,L75x75x6,5500,2,,no price,\r\n"
                              "angle,L75x75x6,5500,1,,bad price,12円\r\n"
                              "angle,L75x75x6,5500,1,,,1,more\r\n";
    // 150704 g at 120 yen make 18084.48, so 18084; 157000 g at 0.5 make 78.5, so 79, and the
    // negative plate -79. A line without a price still adds its weight, 75.352, to the total but
    // no amount. An unreadable price refuses the whole line, so its weight is missing from the
    // 383.056 kg.
    const std::vector<std::string> expected = {
        "kind,size,length,quantity,material,note,unit_price,unit_mass,piece_weight,line_weight,amount,error",
        "angle,L75x75x6,5500,4,,bracing,120,6.85,37.676,150.704,18084,",
        "square-1,A=1000 B=2000 t=10,,1,,half a yen,0.5,,157,157,79,",
        "square-1,A=1000 B=2000 t=10,,1,-7.85,taken back,0.5,,-157,-157,-79,",
        "angle,L75x75x6,5500,2,,no price,,6.85,37.676,75.352,,",
        "angle,L75x75x6,5500,1,,bad price,12円,6.85,,,,単価は0以上の数値で入力してください: 12円",
        "angle,L75x75x6,5500,1,,,1,,,,,\"項目が多すぎます（kind,size,length,quantity,material,note,unit_price まで）\"",
        "total,,,,SS400,,,,,383.056,18163,",
        "total,,,,基本質量 -7.85,,,,,-157,-79,",
        "total,,,,,,,,,226.056,18084,",
    };
    for (const auto& [threads, block] : cuts) {
        SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block);
        const BatchRun run = weigh(input, Format::Csv, threads, block);
        EXPECT_FALSE(run.outcome.allWeighed);
        EXPECT_EQ(run.rows(), expected);
    }
    const std::vector<std::string> json = weigh(input, Format::Json).rows();
    // JSON has no row for the header, hence one row less. The header still counts as a line of the
    // input: the first item says "line":2.
    ASSERT_EQ(json.size(), expected.size() - 1);
    EXPECT_EQ(json[0],
              "{\"amount\":\"18084\",\"kind\":\"angle\",\"length\":\"5500\",\"line\":2,\"line_weight\":\"150.704\","
              "\"material\":\"\",\"note\":\"bracing\",\"piece_weight\":\"37.676\",\"quantity\":\"4\","
              "\"size\":\"L75x75x6\",\"unit_mass\":\"6.85\",\"unit_price\":\"120\"}");
    EXPECT_EQ(json.back(), "{\"amount\":\"18084\",\"kind\":\"total\",\"line_weight\":\"226.056\"}");
}

// A price is a plain decimal number with up to four decimals; blanks around it are dropped. Signs,
// exponents, thousands commas, a bare point at either end and a fifth decimal are refused rather
// than read in part. The last check multiplies to about 10^27 before the division by 1000, far
// beyond 64 bits, and must give nothing instead of a wrapped amount.
TEST(Prices, ReadExactlyAndRoundedToTheYen)
{
    // 4999999 g and 5000000 g at 0.0001 yen lie on either side of the half: 0.4999999 becomes 0
    // and 0.5 becomes 1. The longest price comes to 999999999999.9999 and rounds up to 10^12.
    const struct {
        const char* text;
        std::int64_t grams;
        std::optional<std::int64_t> yen; // nothing: no price
    } cases[] = {
        {"120", 150704, 18084},
        {" 98.5 ", 75352, 7422},
        {"0.5", 157000, 79},
        {"0.5", -157000, -79},
        {"0.0001", 4999999, 0},
        {"0.0001", 5000000, 1},
        {"0", 157000, 0},
        {"999999999999.9999", 1000, 1000000000000},
        {"", 1, std::nullopt},
        {"-1", 1, std::nullopt},
        {"1e3", 1, std::nullopt},
        {"1,000", 1, std::nullopt},
        {"1.", 1, std::nullopt},
        {".5", 1, std::nullopt},
        {"0.00001", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto price = readPrice(c.text);
        // The expected yen also tells whether the text is a price at all. ASSERT stops on a
        // mismatch before the two are compared.
        ASSERT_EQ(price.has_value(), c.yen.has_value());
        if (price) {
            EXPECT_EQ(amountOf(c.grams, *price), c.yen);
        }
    }
    // An amount of 10^15 yen or more has no exact text.
    EXPECT_EQ(amountOf(999'999'999'999'999, *readPrice("999999999999")), std::nullopt);
}

TEST(Batch, ByteOrderMarkAndEmptyInput)
{
    // No input still makes a complete bill: one overall total of zero. A mark on its own is no
    // line either.
    EXPECT_EQ(weigh("").rows(), std::vector<std::string>{"total,,,,,,,,0,"});
    EXPECT_EQ(weigh("\xEF\xBB\xBF").rows(), std::vector<std::string>{"total,,,,,,,,0,"});
    for (const auto& [threads, block] : cuts) {
        // Less than a mark is no mark: a line of its own.
        BatchRun run = weigh("\xEF\xBB", Format::Csv, threads, block);
        std::vector<std::string> rows = run.rows();
        // The two-byte line and the overall total.
        ASSERT_EQ(rows.size(), 2u) << block;
        EXPECT_TRUE(rows[0].starts_with("\xEF\xBB,,,,,,,,,\"項目が足りません")) << block;

        // The last line has no line end and must get its row all the same. The header stops at
        // quantity, yet the output has all its columns.
        run = weigh("\xEF\xBB\xBFkind,size,length,quantity\nangle,L75x75x6,1000,1", Format::Csv, threads, block);
        rows = run.rows();
        ASSERT_EQ(rows.size(), 4u) << block;
        // The row has to begin with "kind," itself, which proves that the mark was taken off
        // before the header was recognised.
        EXPECT_EQ(rows[0].substr(0, 5), "kind,") << block;
        EXPECT_EQ(rows[1], "angle,L75x75x6,1000,1,,,6.85,6.85,6.85,") << block;
    }
}

// Blocks weighed on several threads come out as one thread writes them.
TEST(Batch, ThreadsKeepTheOrderAndTheTotals)
{
    std::string input = "\xEF\xBB\xBFkind,size,length,quantity,material,note\n";
    // The blank line must not come second. The loop below ends line i with a lone CR only where i
    // is a multiple of 66, hence of these six entries, so it follows the first entry alone. Keep
    // 66 a multiple of their number when adding entries.
    const char* const lines[] = {
        "angle,L75x75x6,5500,2,,a",
        "channel,C75x40x5,1000,1,SUS317J1,b",
        "angle,L75x75x7,1,1",
        "h-beam,H100x50x4/6,777,3,7.9,c",
        "",
        "angle,\"L75,1",
    };
    // A lone CR only before a line that is not blank, where it could not be
    // read with the next line's LF as one CR LF.
    for (int i = 0; i < 3000; ++i)
        input += std::string(lines[i % std::size(lines)]) + (i % 7 == 0 ? "\r\n" : i % 66 == 0 ? "\r" : "\n");
    input += "angle,L 20x 20x 3,1000,1"; // no line end at the end

    for (const Format format : {Format::Csv, Format::Json}) {
        // A block of 2^20 bytes takes in the whole input, so this run knows no borders and serves
        // as the measure for the others.
        const BatchRun serial = weigh(input, format, 1, std::size_t{1} << 20);
        // 3000 lines, the last one without a line end, then the totals of SS400, SUS317J1, 基本質量
        // 7.9 and overall. The header row is in the CSV only.
        EXPECT_EQ(serial.rows().size(), 3000u + 1 + 4 + (format == Format::Csv ? 1 : 0));
        for (const auto& [threads, block] : {std::pair{4u, std::size_t{64}}, {3u, std::size_t{1000}}}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block);
            const BatchRun run = weigh(input, format, threads, block);
            EXPECT_FALSE(run.outcome.allWeighed);
            EXPECT_EQ(run.out, serial.out);
        }
    }
}

// The first weighing of a process, on many threads at once, each block a
// kind of its own: every thread looks up its kind's list of sizes first.
// Nothing here may look up a size before (ctest runs each test in a process
// of its own, so the lists are cold), hence sizes that are no entries.
TEST(Batch, ColdListsOnManyThreads)
{
    // A hundred lines of one kind follow each other, so that a block can be cut to about one kind.
    std::string input;
    for (const SectionKind& kind : sectionKinds())
        for (int i = 0; i < 100; ++i)
            input += std::string(kind.key) + ",?,1000,1\n";
    // This run has to come before the serial one, which would look up all the lists on a single
    // thread and leave nothing to race for.
    const BatchRun threaded = weigh(input, Format::Csv, 8, input.size() / sectionKinds().size());
    // One byte more than the input, so everything is in one block.
    const BatchRun serial = weigh(input, Format::Csv, 1, input.size() + 1);
    EXPECT_EQ(threaded.out, serial.out);
    const std::vector<std::string> rows = threaded.rows();
    // No line is weighed, so the overall total is the only row after the items.
    ASSERT_EQ(rows.size(), sectionKinds().size() * 100 + 1);
    EXPECT_EQ(rows.front(),
              "angle,?,1000,1,,,,,,\"寸法が見つかりません: ?（近いもの: L 20x 20x 3, L 25x 25x 3, L 30x 30x 3）\"");
}

TEST(Batch, ReadAndWriteFailuresAreNoAnswer)
{
    // 20000 lines of 22 bytes are 440000 bytes, more than the largest block in `cuts`, so each run
    // has further blocks to deal with when the writing fails.
    std::FILE* bill = std::tmpfile();
    const std::string line = "angle,L75x75x6,1000,1\n";
    for (int i = 0; i < 20000; ++i)
        std::fwrite(line.data(), 1, line.size(), bill);
    for (const auto& [threads, block] : cuts) {
        SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block);
        // Each run moves the position, so the bill is wound back before the next one.
        std::rewind(bill);
        // Opening this Linux device succeeds and writing to it fails with ENOSPC, as on a full
        // disk. The error may appear only when a buffer is flushed, well after the first row.
        std::FILE* full = std::fopen("/dev/full", "wb");
        ASSERT_TRUE(full);
        const BatchOutcome written = runBatch(bill, full, Format::Csv, threads, block);
        std::fclose(full);
        EXPECT_EQ(written.failure, BatchOutcome::Failure::Write);
        EXPECT_EQ(written.error, ENOSPC);
        EXPECT_FALSE(written.allWeighed);

        // On Linux a folder can be opened for reading; the first read then fails with EISDIR. This
        // is a failure to read, which must not pass for an empty bill.
        std::FILE* folder = std::fopen("/", "rb");
        ASSERT_TRUE(folder);
        std::FILE* out = std::tmpfile();
        const BatchOutcome read = runBatch(folder, out, Format::Csv, threads, block);
        std::fclose(folder);
        EXPECT_EQ(read.failure, BatchOutcome::Failure::Read);
        EXPECT_EQ(read.error, EISDIR);
        // The empty bill would print a total of 0, and that would look like an answer here.
        // contents() also closes the file.
        EXPECT_EQ(contents(out), "") << "no totals of a bill never read";
    }
    std::fclose(bill);
}

TEST(Totals, LinesComeAndGo)
{
    Totals totals;
    totals.add("SS400", 1500);
    totals.add("基本質量 7.9", 250);
    totals.add("SS400", 1);
    // A line is taken out by the grams it was added with. SS400 held 1500 + 1 and keeps 1, and the
    // overall sum is 1 + 250.
    totals.remove("SS400", 1500);
    std::vector<std::pair<std::string, std::int64_t>> shown;
    // Names and sums are copied out in the order of the calls, so one comparison checks both the
    // order and the figures.
    totals.forEachMaterial([&](const Totals::Material& m) { shown.emplace_back(m.name, m.sum.grams); });
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::int64_t>>{{"SS400", 1}, {"基本質量 7.9", 250}}));
    EXPECT_EQ(totals.overall().grams, 251);

    // A material whose last line goes is no longer shown; it keeps its place
    // when a line of it comes back.
    totals.remove("SS400", 1);
    // SUS304 joins while SS400 is hidden. Without it, a place that was kept and a new one at the
    // end would be harder to tell apart: SS400 has to come back ahead of both others.
    totals.add("SUS304", 7);
    shown.clear();
    totals.forEachMaterial([&](const Totals::Material& m) { shown.emplace_back(m.name, m.sum.grams); });
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::int64_t>>{{"基本質量 7.9", 250}, {"SUS304", 7}}));
    totals.add("SS400", 2);
    shown.clear();
    totals.forEachMaterial([&](const Totals::Material& m) { shown.emplace_back(m.name, m.sum.grams); });
    EXPECT_EQ(shown.front(), (std::pair<std::string, std::int64_t>{"SS400", 2}));
}

TEST(Texts, EchoedAndJson)
{
    EXPECT_EQ(echoed("L75x75x7"), "L75x75x7");
    // The limit counts characters, not bytes: two of the three are kept, and the ellipsis comes on
    // top of them.
    EXPECT_EQ(echoed("鋼鋼鋼", 2), "鋼鋼…");
    // A sequence cut short in the text itself stays as it is.
    EXPECT_EQ(echoed("ab\xe3\x80", 2), "ab…");
    // The unfinished sequence counts as one character, so the text is just two long and nothing is
    // cut.
    EXPECT_EQ(echoed("a\xe3\x80", 2), "a\xe3\x80");

    std::string out;
    appendJsonString(out, std::string("\"\\\n\t\x01 \xEF\xBB\xBF鋼 \xff\xe3\x80", 16));
    // Quotes, backslashes and control characters are escaped, while valid UTF-8 passes as it is,
    // the byte-order mark included. Each byte that belongs to no whole character becomes a U+FFFD
    // of its own: FF, E3 and 80 make three.
    EXPECT_EQ(out, "\"\\\"\\\\\\n\\t\\u0001 \xEF\xBB\xBF鋼 \uFFFD\uFFFD\uFFFD\"");
    // Keys come out sorted whatever the order of adding, so equal objects have equal texts.
    // Integers stand without quotes.
    EXPECT_EQ(JsonObject().add("b", "2").add("a", std::int64_t{1}).add("c", JsonObject().add("d", "")).text(),
              "{\"a\":1,\"b\":\"2\",\"c\":{\"d\":\"\"}}");
}

} // namespace
