/*
 * Cuts a bill into numbered blocks of whole records, has them weighed and writes the rows in input
 * order. runBatch feeds each piece it reads to the splitter, whose records fill a block; a full
 * block goes to a weigher on the calling thread or to the pool, and its rows and totals come back
 * through take. The first record has to settle the layout before a weigher is made, as each
 * weigher keeps its own copy. The totals row comes last, once the blocks are all taken.
 */
#include "batch.h"

#include "billfile.h"
#include "csv.h"
#include "text.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tav::bill {

namespace {

// Records of the input, one after another in `bytes`, each ending where
// `ends` says.
struct Block {
    std::string bytes;
    std::vector<std::size_t> ends;
    // Number of the block's first record in the whole input, counted from 1; record i of the block
    // is firstNumber + i, so a weigher can number rows without knowing the other blocks.
    std::size_t firstNumber = 1;
};

struct Weighed {
    std::string out;
    Totals totals;
    bool failed = false;
};

// What weighs records: one per thread, with its own parser and its own
// prepared sections.
class RecordWeigher {
public:
    RecordWeigher(Format format, Layout layout) : m_format(format), m_layout(layout) {}

    void block(const Block& block, Weighed& weighed)
    {
        std::size_t begin = 0;
        for (std::size_t i = 0; i < block.ends.size(); ++i) {
            // Each end is an offset one past its record: ends of 5, 5 and 9 give records of 5, 0
            // and 4 bytes.
            record(std::string_view(block.bytes).substr(begin, block.ends[i] - begin), block.firstNumber + i, weighed);
            begin = block.ends[i];
        }
    }

private:
    void record(std::string_view text, std::size_t number, Weighed& weighed)
    {
        RecordLine read = m_reader.read(text, number == 1, m_layout.priced);
        if (read.kind == RecordLine::Kind::Blank) {
            appendBlank(weighed.out, m_format, m_layout, number);
            return;
        }
        if (read.kind == RecordLine::Kind::Header) {
            appendHeader(weighed.out, m_format, m_layout);
            return;
        }
        LineAnswer answer;
        if (!read.problem.empty())
            answer.error = read.problem;
        else
            answer = m_weigher.weigh(read.line);
        // Blank and header records have returned above, so they touch neither the totals nor
        // failed.
        if (answer.weighed())
            weighed.totals.add(answer.material, answer.lineGrams, answer.yen);
        else
            weighed.failed = true;
        appendLine(weighed.out, m_format, m_layout, number, read.line, answer);
    }

    Format m_format;
    Layout m_layout;
    RecordReader m_reader;
    LineWeigher m_weigher;
};

// Blocks weighed by a pool of threads and handed back in order. The threads
// share only the queues; each has its own weigher.
class WeighingPool {
public:
    WeighingPool(unsigned threads, Format format, Layout layout)
    {
        // Threads start in the constructor's body, when the members declared after m_workers, such
        // as m_closing, are initialised too.
        for (unsigned i = 0; i < threads; ++i)
            m_workers.emplace_back([this, format, layout] { work(format, layout); });
    }
    ~WeighingPool()
    {
        {
            // Set under the mutex, so that a worker between testing its condition and going to
            // sleep cannot miss the notify. Workers leave only once the queue is empty, so jobs
            // still queued are weighed before join returns.
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_jobReady.notify_all();
        for (std::thread& t : m_workers)
            t.join();
    }

    std::size_t inFlight() const { return m_submitted - m_collected; }

    void submit(Block block)
    {
        {
            std::lock_guard lock(m_mutex);
            // The index is read before it is raised, so indexes run from 0 without gaps, as
            // collect needs.
            m_jobs.push_back({m_submitted, std::move(block)});
        }
        ++m_submitted;
        m_jobReady.notify_one();
    }

    // The oldest block not yet collected; waits for it.
    Weighed collect()
    {
        std::unique_lock lock(m_mutex);
        // Blocks may finish out of order: if block 4 is done before block 3, it stays in the map
        // until 3 has been handed out. Call only with inFlight() above 0, or this wait has no end.
        m_resultReady.wait(lock, [this] { return m_results.count(m_collected) != 0; });
        Weighed result = std::move(m_results[m_collected]);
        m_results.erase(m_collected++);
        return result;
    }

private:
    struct Job {
        std::size_t index;
        Block block;
    };

    void work(Format format, Layout layout)
    {
        RecordWeigher weigher(format, layout);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_jobReady.wait(lock, [this] { return m_closing || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            Weighed result;
            weigher.block(job.block, result);
            {
                std::lock_guard lock(m_mutex);
                m_results.emplace(job.index, std::move(result));
            }
            m_resultReady.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_resultReady;
    std::deque<Job> m_jobs;
    std::map<std::size_t, Weighed> m_results;
    std::vector<std::thread> m_workers;
    std::size_t m_submitted = 0; // touched by the submitting thread only
    std::size_t m_collected = 0; // likewise
    bool m_closing = false;
};

} // namespace

BatchOutcome runBatch(std::FILE* in, std::FILE* out, Format format, unsigned threads, std::size_t blockBytes)
{
    // hardware_concurrency may return 0 when the count is not known; max makes that 1.
    if (threads == 0)
        threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    // With a size of 0, fread would return 0 at once and the input would look empty.
    blockBytes = std::max(blockBytes, std::size_t{1});

    BatchOutcome outcome;
    Totals totals;
    const auto write = [&](std::string_view text) {
        // After a failure nothing more is written, so the first failure and its errno are the ones
        // reported.
        if (outcome.failure == BatchOutcome::Failure::None &&
            std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
            outcome = {false, BatchOutcome::Failure::Write, errno};
        }
    };
    const auto take = [&](Weighed weighed) {
        write(weighed.out);
        totals.add(weighed.totals);
        outcome.allWeighed = outcome.allWeighed && !weighed.failed;
    };

    // One thread weighs each block as it fills; more share the blocks out.
    // The header, the first record, says whether the bill is priced, before
    // any line is weighed.
    Layout layout;
    std::optional<RecordWeigher> here;
    std::optional<WeighingPool> pool;
    RecordSplitter splitter;
    Block block;
    std::size_t records = 0;
    const auto submit = [&] {
        // Counted before the block is moved away or cleared: 1000 records in the first block make
        // the second start at 1001.
        const std::size_t count = block.ends.size();
        if (threads == 1) {
            if (!here)
                here.emplace(format, layout);
            Weighed weighed;
            here->block(block, weighed);
            take(std::move(weighed));
            block.bytes.clear();
            block.ends.clear();
        } else {
            if (!pool)
                pool.emplace(threads, format, layout);
            pool->submit(std::move(block));
            block = Block{};
            // Bounds the blocks held at once: with 4 threads, the eighth block in flight makes the
            // caller wait for the oldest, which leaves 7.
            if (pool->inFlight() >= 2 * std::size_t{threads})
                take(pool->collect());
        }
        block.firstNumber = (records += count) + 1;
    };
    const auto record = [&](std::string_view text) {
        if (records == 0 && block.ends.empty())
            layout.priced = headerOf(text).value_or(false);
        block.bytes.append(text);
        block.ends.push_back(block.bytes.size());
        // Tested after a whole record is added, so no record is split between blocks, and a block
        // may run past blockBytes by part of its last record.
        if (block.bytes.size() >= blockBytes)
            submit();
    };

    std::string piece(blockBytes, '\0');
    while (outcome.failure == BatchOutcome::Failure::None) {
        const std::size_t read = std::fread(piece.data(), 1, piece.size(), in);
        if (read < piece.size() && std::ferror(in)) {
            outcome = {false, BatchOutcome::Failure::Read, errno};
            break;
        }
        if (read == 0)
            break;
        splitter.feed(std::string_view(piece).substr(0, read), record);
    }
    if (outcome.failure != BatchOutcome::Failure::None) {
        // The rows written so far stay; no totals follow them.
        while (pool && pool->inFlight() > 0)
            pool->collect();
        return outcome;
    }
    // The last record may fill the block and start the pool, so pool is tested only after this.
    splitter.finish(record);
    // A bill shorter than one block needs no threads.
    if (!pool)
        threads = 1;
    if (!block.ends.empty())
        submit();
    while (pool && pool->inFlight() > 0)
        take(pool->collect());

    std::string tail;
    appendTotals(tail, format, layout, totals);
    write(tail);
    // fwrite may have done no more than fill the stream's buffer, so a full disk can show up first
    // at this flush.
    if (outcome.failure == BatchOutcome::Failure::None && std::fflush(out) != 0)
        outcome = {false, BatchOutcome::Failure::Write, errno};
    outcome.allWeighed = outcome.allWeighed && !totals.anyTooLarge();
    return outcome;
}

} // namespace tav::bill
