// The command line's own parts: finding sizes as people write them, and the
// bill of materials, line by line, whatever the file holds.

#include "bill/shapes.h"
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace tav::cli;
using namespace tav::bill;

namespace {

// Returns a reference to the list of the kind, without a copy. "angle" must be a known key, as the
// lookup is dereferenced directly.
const SizeIndex& angles()
{
    return sizesOf(*findSectionKind("angle"));
}

// Blanks, letter case, full-width forms and the sign between the numbers must make no difference.
// The captions on the right carry their padding blanks, which nobody is expected to type.
TEST(Sizes, WrittenAsPeopleWriteThem)
{
    const struct {
        const char* kind;
        const char* written;
        const char* caption;
    } cases[] = {
        {"angle", "L75x75x6", "L 75x 75x 6"},        {"angle", "l 75×75×6", "L 75x 75x 6"},
        {"angle", "L75*75*6", "L 75x 75x 6"},        {"angle", "Ｌ７５×７５×６", "L 75x 75x 6"},
        {"angle", "L 20x 20x 3", "L 20x 20x 3"},     {"angle", "L100X100X7", "L100x100x 7"},
        {"channel", "C150x75x6.5", "C150x 75x 6.5"}, {"h-beam", "H100x50x5/7", "H100x 50x  5/  7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const SizeIndex& sizes = sizesOf(*findSectionKind(c.kind));
        const SizeMatch match = sizes.find(c.written);
        // Leaves the test when nothing was found, before the index is used.
        ASSERT_TRUE(match.index);
        EXPECT_EQ(sizes.captions()[*match.index], c.caption);
    }
}

TEST(Sizes, UnknownNamesTheClosestEntries)
{
    const SizeMatch match = angles().find("L75x75x7");
    // No entry has this thickness, so there is no index. The three candidates are only
    // suggestions, which is why the match doesn't count as ambiguous.
    EXPECT_FALSE(match.index);
    EXPECT_FALSE(match.ambiguous);
    ASSERT_EQ(match.candidates.size(), 3u);
    EXPECT_EQ(sizeProblem(angles(), "L75x75x7", match),
              "寸法が見つかりません: L75x75x7（近いもの: L 75x 75x 6, L 75x 75x 9, L 75x 75x12）");
}

TEST(Sizes, AmbiguousNamesEveryMatch)
{
    // The first two captions are the same once blanks are ignored, so neither may be chosen
    // silently; the third differs in a number and must not be named.
    const SizeIndex sizes({"FB 6x 50", "FB  6x50", "FB 9x 50"});
    const SizeMatch match = sizes.find("fb6x50");
    EXPECT_FALSE(match.index);
    EXPECT_TRUE(match.ambiguous);
    EXPECT_EQ(sizeProblem(sizes, "fb6x50", match), "寸法が一つに決まりません: fb6x50（候補: FB 6x 50, FB  6x50）");
}

// Runs a whole input through a batch, fed in pieces of `step` bytes.
struct BatchRun {
    // One entry per output line, without its LF.
    std::vector<std::string> rows;
    // False as soon as one line or total was refused.
    bool ok;
};

// Splits the output at each LF and closes the file, so each file can be read only once.
std::vector<std::string> readRows(std::FILE* file)
{
    std::rewind(file);
    std::vector<std::string> rows;
    std::string row;
    // An int keeps EOF apart from the byte 0xFF.
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') {
            rows.push_back(row);
            row.clear();
        } else {
            row += static_cast<char>(c);
        }
    }
    std::fclose(file);
    // Text after the last LF stays in `row`: it is reported here and not returned. ASSERT can't be
    // used, as the function returns a value.
    EXPECT_TRUE(row.empty()) << "the last row has no line end";
    return rows;
}

// An overload beside the library's own runBatch, which reads a file on several threads; the last
// test calls that one by its full name. Small steps cut the input inside fields, line ends and
// characters.
BatchRun runBatch(const std::string& input, std::size_t step = 1 << 16)
{
    std::FILE* out = std::tmpfile();
    Batch batch(out, Format::Text);
    // substr stops at the end by itself: 10 bytes in steps of 7 are fed as 7 and 3. An empty input
    // feeds nothing and goes straight to finish().
    for (std::size_t i = 0; i < input.size(); i += step)
        batch.feed(std::string_view(input).substr(i, step));
    // Must come before the output is read: by then a last line without a line end and the totals
    // have to be written.
    batch.finish();
    // readRows closes the file while the batch still exists, so the batch may write nothing more
    // after finish().
    return {readRows(out), !batch.anyFailed()};
}

TEST(Batch, WeighsEachLineAndTotalsPerMaterialInWholeGrams)
{
    const BatchRun run = runBatch("kind,size,length,quantity,material,note\n"
                                  "angle,L75x75x6,5500,2,,beam 1\n"
                                  "angle,\"L 20x 20x 3\",1000,1,SUS317J1,\"bracket, left\"\n"
                                  "h-beam,H100x50x4/6,1000,3,SS400,\n"
                                  "angle,L 20x20x3,1000,3,7.85,typed\n");
    EXPECT_TRUE(run.ok);
    // Each line weight is the rounded piece weight times the quantity, such as 0.885 x 3 = 2.655.
    // The first and third lines share SS400, and 98.761 + 0.902 + 2.655 = 102.318 overall.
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
    EXPECT_EQ(run.rows, expected);
}

// A line or a total beyond what a kg text shows exactly (10^15 g) is refused,
// never wrapped around. 157 kg a plate (A=1000 B=2000 t=10), 2147483647
// pieces: 337154932579 kg a line; three lines pass 10^12 kg, and a line of
// the same plates 30 mm thick (471 kg) does so alone.
TEST(Batch, WeightsBeyondAnExactTextAreRefused)
{
    const std::string plates = "square-1,A=1000 B=2000 t=10,,2147483647";
    const std::string line = plates + ",,,,157,337154932579,";
    const std::string tooLarge = "数値が大きすぎて計算できません！";

    // Two lines make 674309865158 kg, still below 10^12, so this bill is weighed in full.
    BatchRun run = runBatch(plates + "\n" + plates + "\n");
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.rows,
              (std::vector<std::string>{line, line, "total,,,,SS400,,,,674309865158,", "total,,,,,,,,674309865158,"}));

    run = runBatch(plates + "\n" + plates + "\n" + plates + "\n");
    // No single line fails here; the totals do, and that is enough to make the run fail.
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.rows, (std::vector<std::string>{line, line, line, "total,,,,SS400,,,,," + tooLarge,
                                                  "total,,,,,,,,," + tooLarge}));

    // The overall total is exact again once a negative density takes a line
    // back, whichever block holds which line.
    const std::string input = plates + "\n" + plates + "\n" + plates + "\n" + plates + ",-7.85\n";
    // The same bill whole and in pieces of five bytes. The fourth line takes one plate line back,
    // so the overall sum must still know its true value after passing the limit.
    for (const std::size_t step : {std::size_t{1} << 16, std::size_t{5}}) {
        run = runBatch(input, step);
        EXPECT_FALSE(run.ok);
        ASSERT_EQ(run.rows.size(), 7u);
        EXPECT_EQ(run.rows[4], "total,,,,SS400,,,,," + tooLarge);
        EXPECT_EQ(run.rows[5], "total,,,,基本質量 -7.85,,,,-337154932579,");
        EXPECT_EQ(run.rows[6], "total,,,,,,,,674309865158,");
    }

    run = runBatch("square-1,A=1000 B=2000 t=30,,2147483647\n");
    EXPECT_FALSE(run.ok);
    // The first row is the line itself, since this input has no header.
    EXPECT_EQ(run.rows.front(), "square-1,A=1000 B=2000 t=30,,2147483647,,,,,," + tooLarge);
}

// The fields mean different things by kind: a pipe's material holds its schedule, and a plate's
// size holds named measures, with the length left empty.
TEST(Batch, PipesByTheirButtonsAndPlatesByTheirBoxes)
{
    const BatchRun run = runBatch("pipe,100A,1000,1\n"
                                  "pipe,300A,6000,2,STPG 40\n"
                                  "pipe,550A,1000,1\n"
                                  "pipe,15A,1000,1,STPG sch5\n"
                                  "rail,JIS 6kg,1000,1\n"
                                  "square-1,A=1000 B=2000 t=10,,1\n"
                                  "round-3,D=500 A=200 X=4 d=22 t=20,,2,SUS317J1\n"
                                  "square-2,A=100 B=100 D=abc t=3,,1\n"
                                  "round-1,D=-5 t=1,,1\n"
                                  "square-1,A=1 B=2 t=3,100,1\n");
    EXPECT_FALSE(run.ok);
    // For the 300A pipe 78.287 x 6 = 469.722 a piece and 939.444 for two. Pipes without a material
    // are totalled under SGP, rails under a name of their own, and the refused lines are in no
    // total.
    const std::vector<std::string> expected = {
        "pipe,100A,1000,1,,,12.185,12.185,12.185,",
        "pipe,300A,6000,2,STPG 40,,78.287,469.722,939.444,",
        "pipe,550A,1000,1,,,0,,,申し訳ありませんが、データにありません。",
        "pipe,15A,1000,1,STPG sch5,,,,,\"この材質にないスケジュールです（10, 20, 30, 40, 60, 80, 100, 120, 140, "
        "160）\"",
        "rail,JIS 6kg,1000,1,,,5.97,5.966,5.966,",
        "square-1,A=1000 B=2000 t=10,,1,,,,157,157,",
        "round-3,D=500 A=200 X=4 d=22 t=20,,2,SUS317J1,,,26.146,52.292,",
        "square-2,A=100 B=100 D=abc t=3,,1,,,,0.235,0.235,",
        "round-1,D=-5 t=1,,1,,,,,,負の値は計算できません！",
        "square-1,A=1 B=2 t=3,100,1,,,,,,プレートに長さは要りません（寸法は size に A=… t=… と書きます）",
        "total,,,,SGP,,,,12.185,",
        "total,,,,STPG STPT,,,,939.444,",
        "total,,,,レール(JIS),,,,5.966,",
        "total,,,,SS400,,,,157.235,",
        "total,,,,SUS317J1,,,,52.292,",
        "total,,,,,,,,1167.122,",
    };
    EXPECT_EQ(run.rows, expected);
}

TEST(Batch, EveryLineGetsOneRowWhateverItHolds)
{
    // Far longer than either step below, so the batch has to gather this line from many pieces.
    const std::string hugeField(10 * 1024 * 1024, 'x');
    const struct {
        const char* name;
        // Holds its own length, which the garbage line needs because it begins with a NUL byte.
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
        {"good after the bad", "angle,L 20x 20x 3,1000,1", ""},
    };
    // Each case is one line with CR LF, so its row has the same index as the case.
    std::string input;
    for (const auto& c : cases)
        input += c.line + "\r\n";
    for (const std::size_t step : {std::size_t{1} << 16, std::size_t{7}}) {
        SCOPED_TRACE(step);
        const BatchRun run = runBatch(input, step);
        EXPECT_FALSE(run.ok);
        // Checked first, since the loop finds the rows by index.
        ASSERT_EQ(run.rows.size(), std::size(cases) + 2); // and the SS400 and overall totals
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            const std::string& row = run.rows[i];
            if (cases[i].error.empty()) {
                // An empty error column leaves the comma before it as the last character. Only 200
                // bytes are shown on failure because one row is 10 MB long.
                EXPECT_EQ(row.back(), ',') << row.substr(0, 200);
            } else {
                // The error column is the last; a message with a comma is quoted.
                const std::size_t at = row.find(cases[i].error);
                EXPECT_NE(at, std::string::npos) << row.substr(0, 200);
            }
        }
        // Only the good lines count: 6.85 + 6.85 + 0.885.
        EXPECT_EQ(run.rows[std::size(cases)], "total,,,,SS400,,,,14.585,");
        EXPECT_EQ(run.rows.back(), "total,,,,,,,,14.585,");
    }
}

TEST(Batch, ByteOrderMarkAndEmptyInput)
{
    // An empty bill has no material totals, only an overall one of zero.
    EXPECT_EQ(runBatch("").rows, std::vector<std::string>{"total,,,,,,,,0,"});
    EXPECT_EQ(runBatch("\xEF\xBB\xBF").rows, std::vector<std::string>{"total,,,,,,,,0,"});
    // Less than a mark is no mark: a line of its own.
    for (const std::size_t step : {1, 100}) {
        const BatchRun run = runBatch("\xEF\xBB", step);
        // The row of the two stray bytes and the overall total.
        ASSERT_EQ(run.rows.size(), 2u) << step;
        EXPECT_TRUE(run.rows[0].starts_with("\xEF\xBB,,,,,,,,,\"項目が足りません")) << step;
    }
    // Steps of 1 and 2 cut through the three-byte mark, which must be recognised all the same; a
    // step of 100 feeds the whole text at once.
    for (const std::size_t step : {1, 2, 100}) {
        const BatchRun run = runBatch("\xEF\xBB\xBFkind,size,length,quantity\nangle,L75x75x6,1000,1", step);
        // Header, line, SS400 total and overall total, although the last line has no line end.
        ASSERT_EQ(run.rows.size(), 4u) << step;
        EXPECT_EQ(run.rows[0].substr(0, 5), "kind,") << step;
        EXPECT_EQ(run.rows[1], "angle,L75x75x6,1000,1,,,6.85,6.85,6.85,") << step;
    }
}

// Blocks weighed on several threads come out as one thread writes them.
TEST(Batch, ThreadsKeepTheOrderAndTheTotals)
{
    std::string input = "\xEF\xBB\xBFkind,size,length,quantity,material,note\n";
    // Good lines of three materials are mixed with an unknown size, a blank line and an unpaired
    // quote, so that the threads have to keep errors in their places too.
    const char* const lines[] = {
        "angle,L75x75x6,5500,2,,a",
        "channel,C75x40x5,1000,1,SUS317J1,b",
        "angle,L75x75x7,1,1",
        "h-beam,H100x50x4/6,777,3,7.9,c",
        "",
        "angle,\"L75,1",
    };
    for (int i = 0; i < 3000; ++i)
        input += std::string(lines[i % std::size(lines)]) + (i % 7 == 0 ? "\r\n" : "\n");
    input += "angle,L 20x 20x 3,1000,1"; // no line end at the end

    // Written once and wound back before each run, as every run reads it to its end.
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    for (const auto& [threads, block] : {std::pair{1u, 1u << 20}, {4u, 64u}, {3u, 1000u}}) {
        for (const Format format : {Format::Text, Format::Json}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block);
            // The measure for each round: the same input fed in one piece, without threads. It is
            // made anew each time because readRows closes its file.
            std::FILE* serialOut = std::tmpfile();
            Batch serial(serialOut, format);
            serial.feed(input);
            serial.finish();

            std::rewind(in);
            std::FILE* out = std::tmpfile();
            // The full name picks the library's function and not the helper above. It returns
            // false here because some of the lines can't be weighed.
            EXPECT_FALSE(tav::cli::runBatch(in, out, format, threads, block));
            const std::vector<std::string> rows = readRows(out);
            EXPECT_EQ(rows, readRows(serialOut));
            // 3000 lines and the last one, then three material totals and the overall one; the
            // text format adds the header row.
            EXPECT_EQ(rows.size(), 3000u + 1 + 4 + (format == Format::Text ? 1 : 0));
        }
    }
    std::fclose(in);
}

} // namespace
