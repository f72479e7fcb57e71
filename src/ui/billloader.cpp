#include "billloader.h"

#include "bill/csv.h"
#include "bill/text.h"

#include <algorithm>

namespace tav::ui {

namespace {

// Records per block: many enough that handing blocks out costs nothing, few
// enough that the threads finish together and the progress moves.
constexpr std::size_t blockRecords = 2048;

// A part of the bill: whole records with their line ends, as the bill holds them.
struct Block {
    std::string_view text;
    std::size_t records = 0;
    std::size_t first = 0; // the place of its first line in the bill
};

bool isHeader(std::string_view record)
{
    if (record.substr(0, 64).find("kind") == std::string_view::npos)
        return false;
    bill::FieldParser parser;
    std::vector<std::string> fields;
    return parser.parse(record, fields) && !fields.empty() && bill::trimmed(fields[0]) == "kind";
}

struct Blocks {
    std::vector<Block> blocks;
    bool priced = false; // what the bill's header says
};

// The bill cut at record boundaries, without a copy: each block runs from
// the start of its first record to the start of the next block's, so that it
// reads into the same lines as the bill does there.
Blocks blocksOf(const std::string& text)
{
    Blocks cut;
    std::size_t lines = 0;
    bool first = true;
    bill::RecordSplitter splitter;
    splitter.split(text, [&](std::string_view record) {
        const std::size_t at = static_cast<std::size_t>(record.data() - text.data());
        if (std::exchange(first, false) && isHeader(record)) {
            bill::FieldParser parser;
            std::vector<std::string> fields;
            parser.parse(record, fields);
            cut.priced = fields.size() > bill::lineColumns.size() &&
                         bill::trimmed(fields[bill::lineColumns.size()]) == bill::priceColumn;
            return;
        }
        if (cut.blocks.empty() || cut.blocks.back().records == blockRecords) {
            if (!cut.blocks.empty())
                cut.blocks.back().text = std::string_view(text).substr(0, at).substr(
                    static_cast<std::size_t>(cut.blocks.back().text.data() - text.data()));
            cut.blocks.push_back({std::string_view(text).substr(at), 0, lines});
        }
        ++cut.blocks.back().records;
        ++lines;
    });
    return cut;
}

} // namespace

std::vector<BillModel::WeighedLine> weighBillText(const std::string& text, unsigned threads,
                                                  const std::function<void(std::size_t, std::size_t)>& progress,
                                                  const std::atomic<bool>* cancelled)
{
    const Blocks cut = blocksOf(text);
    const std::vector<Block>& blocks = cut.blocks;
    const std::size_t total = blocks.empty() ? 0 : blocks.back().first + blocks.back().records;
    std::vector<BillModel::WeighedLine> out(total);
    if (threads == 0)
        threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(blocks.size(), 1)));

    // The threads share the blocks (read only), the lines (each block's
    // written by one thread) and the counters.
    std::atomic<std::size_t> nextBlock{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> misread{false};
    const auto work = [&](bool reporting) {
        bill::LineWeigher weigher;
        for (std::size_t b; (b = nextBlock.fetch_add(1)) < blocks.size();) {
            if (cancelled && cancelled->load())
                return;
            std::vector<bill::FileLine> lines = bill::readBillText(blocks[b].text, cut.priced);
            if (lines.size() != blocks[b].records) {
                misread = true;
                return;
            }
            for (std::size_t i = 0; i < lines.size(); ++i) {
                BillModel::WeighedLine& line = out[blocks[b].first + i];
                line.answer = BillModel::answerOf(lines[i], weigher);
                line.file = std::move(lines[i]);
            }
            const std::size_t now = done.fetch_add(lines.size()) + lines.size();
            if (reporting && progress)
                progress(now, total);
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work, false);
    work(true);
    for (std::thread& t : helpers)
        t.join();
    if (cancelled && cancelled->load())
        return {};
    if (misread) {
        // A block that read otherwise than the bill would: the bill in one piece.
        bill::LineWeigher weigher;
        std::vector<bill::FileLine> lines = bill::readBillText(text);
        out.resize(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out[i].answer = BillModel::answerOf(lines[i], weigher);
            out[i].file = std::move(lines[i]);
        }
    }
    return out;
}

BillLoader::BillLoader(QObject* parent) : QObject(parent) {}

BillLoader::~BillLoader()
{
    join();
}

void BillLoader::cancel()
{
    join();
    m_result = {};
}

void BillLoader::join()
{
    if (m_cancelled)
        m_cancelled->store(true);
    if (m_thread.joinable())
        m_thread.join();
    // Reports of the weighing just stopped are stale.
    ++m_generation;
}

void BillLoader::start(std::string text)
{
    cancel();
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    const unsigned generation = m_generation;
    // The thread touches only what it is given; its reports are queued to
    // this object, and dropped with it or once another weighing has begun.
    m_thread = std::thread([this, generation, cancelled = m_cancelled, text = std::move(text)] {
        const auto report = [&](std::size_t weighed, std::size_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, weighed, total] {
                    if (generation == m_generation)
                        emit progressed(static_cast<qint64>(weighed), static_cast<qint64>(total));
                },
                Qt::QueuedConnection);
        };
        auto result =
            std::make_shared<std::vector<BillModel::WeighedLine>>(weighBillText(text, 0, report, cancelled.get()));
        if (cancelled->load())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, result] {
                if (generation != m_generation)
                    return;
                m_thread.join();
                m_result = std::move(*result);
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

} // namespace tav::ui
