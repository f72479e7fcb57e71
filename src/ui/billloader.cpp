#include "billloader.h"

#include "bill/billfile.h"
#include "bill/csv.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>

namespace tav::ui {

namespace {

// Records per block: many enough that handing blocks out costs nothing, few
// enough that the threads finish together and the progress moves.
constexpr std::size_t blockRecords = 2048;

// A part of the bill: whole records with their line ends, as the bill holds them.
struct Block {
    std::string_view text;
    std::size_t records = 0;
};

} // namespace

BillModel::WeighedBill weighBillText(const std::string& text, unsigned threads,
                                     const std::function<void(std::size_t, std::size_t)>& progress,
                                     const std::atomic<bool>* cancelled)
{
    if (threads == 0)
        threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));

    // The calling thread cuts the bill into blocks and hands each out as soon
    // as it is cut; the other threads weigh them meanwhile, and the calling
    // thread weighs too once the whole bill is cut. A part stays where it is
    // in the deque while more are added: the thread that took it fills its
    // lines and totals, and only the counters and the deque itself are shared
    // under the lock.
    struct Part {
        Block block;
        BillModel::WeighedLines lines;
        bill::Totals totals;
    };
    std::deque<Part> parts;
    std::mutex mutex;
    std::condition_variable cut;
    std::size_t next = 0; // the first part no thread has taken
    bool allCut = false;
    bool priced = false; // what the header says, known before the first part is handed out
    std::atomic<std::size_t> weighedBytes{0};
    std::atomic<bool> misread{false};

    const auto take = [&]() -> Part* {
        std::unique_lock lock(mutex);
        cut.wait(lock, [&] { return next < parts.size() || allCut; });
        return next < parts.size() ? &parts[next++] : nullptr;
    };
    const auto work = [&](bool reporting) {
        bill::LineWeigher weigher;
        while (Part* part = take()) {
            if (cancelled && cancelled->load())
                continue;
            std::vector<bill::FileLine> lines = bill::readBillText(part->block.text, priced);
            if (lines.size() != part->block.records) {
                misread = true;
                continue;
            }
            part->lines.reserve(lines.size());
            for (bill::FileLine& file : lines) {
                bill::LineAnswer answer = BillModel::answerOf(file, weigher);
                part->lines.push_back(std::make_unique<BillModel::WeighedLine>(
                    BillModel::WeighedLine{std::move(file), std::move(answer)}));
                BillModel::count(part->totals, *part->lines.back(), true);
            }
            const std::size_t now = weighedBytes.fetch_add(part->block.text.size()) + part->block.text.size();
            if (reporting && progress)
                progress(now, text.size());
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < threads; ++i)
        helpers.emplace_back(work, false);

    // Each block runs from the start of its first record to the start of
    // the next block's, so that it reads into the same lines as the bill
    // does there; it is handed out once the next one begins.
    const auto handOut = [&](const Block& block) {
        {
            std::lock_guard lock(mutex);
            parts.push_back({block, {}, {}});
        }
        cut.notify_one();
    };
    std::optional<Block> current;
    std::size_t records = 0;
    bool first = true;
    bill::RecordSplitter splitter;
    splitter.split(text, [&](std::string_view record) {
        const std::size_t at = static_cast<std::size_t>(record.data() - text.data());
        if (std::exchange(first, false)) {
            if (const std::optional<bool> header = bill::headerOf(record)) {
                priced = *header;
                return;
            }
        }
        if (!current || current->records == blockRecords) {
            if (current) {
                const std::size_t begin = static_cast<std::size_t>(current->text.data() - text.data());
                current->text = std::string_view(text).substr(begin, at - begin);
                handOut(*current);
            }
            current = Block{std::string_view(text).substr(at), 0};
        }
        ++current->records;
        ++records;
    });
    if (current)
        handOut(*current);
    {
        std::lock_guard lock(mutex);
        allCut = true;
    }
    cut.notify_all();
    work(true);
    for (std::thread& helper : helpers)
        helper.join();
    if (cancelled && cancelled->load())
        return {};

    BillModel::WeighedBill out;
    if (misread) {
        // A block that read otherwise than the bill would: the bill in one piece.
        bill::LineWeigher weigher;
        std::vector<bill::FileLine> lines = bill::readBillText(text);
        out.lines.reserve(lines.size());
        for (bill::FileLine& line : lines) {
            bill::LineAnswer answer = BillModel::answerOf(line, weigher);
            out.lines.push_back(
                std::make_unique<BillModel::WeighedLine>(BillModel::WeighedLine{std::move(line), std::move(answer)}));
            BillModel::count(out.totals, *out.lines.back(), true);
        }
        return out;
    }
    // In the order of the lines, as one pass over them would add them up.
    out.lines.reserve(records);
    for (Part& part : parts) {
        std::move(part.lines.begin(), part.lines.end(), std::back_inserter(out.lines));
        out.totals.add(part.totals);
    }
    return out;
}

BillLoader::BillLoader(QObject* parent) : QObject(parent) {}

BillLoader::~BillLoader()
{
    join();
    if (m_discarding.joinable())
        m_discarding.join();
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

void BillLoader::discard(BillModel::WeighedLines lines)
{
    if (m_discarding.joinable())
        m_discarding.join();
    m_discarding = std::thread([lines = std::move(lines)]() mutable { lines.clear(); });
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
        auto result = std::make_shared<BillModel::WeighedBill>(weighBillText(text, 0, report, cancelled.get()));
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
