#include "billloader.h"

#include "billmodel.h"

#include <algorithm>

namespace tav::ui {

namespace {

// Lines per block: large enough that handing blocks out costs nothing,
// small enough that the threads finish together and progress moves.
constexpr std::size_t blockLines = 2048;

} // namespace

WeighedLines weighLines(std::vector<bill::FileLine> lines, unsigned threads,
                        const std::function<void(std::size_t)>& progress, const std::atomic<bool>* cancelled)
{
    WeighedLines out;
    out.answers.resize(lines.size());
    const std::size_t blocks = (lines.size() + blockLines - 1) / blockLines;
    if (threads == 0)
        threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(blocks, 1)));

    // The threads share the lines (read only), the answers (each block
    // written by one thread) and the counters.
    std::atomic<std::size_t> nextBlock{0};
    std::atomic<std::size_t> done{0};
    const auto work = [&](bool reporting) {
        bill::LineWeigher weigher;
        for (std::size_t b; (b = nextBlock.fetch_add(1)) < blocks;) {
            if (cancelled && cancelled->load())
                return;
            const std::size_t end = std::min(lines.size(), (b + 1) * blockLines);
            for (std::size_t i = b * blockLines; i < end; ++i)
                out.answers[i] = BillModel::answerOf(lines[i], weigher);
            const std::size_t now = done.fetch_add(end - b * blockLines) + (end - b * blockLines);
            if (reporting && progress)
                progress(now);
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
    out.lines = std::move(lines);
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

void BillLoader::start(std::vector<bill::FileLine> lines)
{
    cancel();
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    const unsigned generation = m_generation;
    const qint64 total = static_cast<qint64>(lines.size());
    // The thread touches only what it is given; its reports are queued to
    // this object, and dropped with it or once another weighing has begun.
    m_thread = std::thread([this, generation, total, cancelled = m_cancelled, lines = std::move(lines)]() mutable {
        const auto report = [&](std::size_t weighed) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, weighed, total] {
                    if (generation == m_generation)
                        emit progressed(static_cast<qint64>(weighed), total);
                },
                Qt::QueuedConnection);
        };
        auto result = std::make_shared<WeighedLines>(weighLines(std::move(lines), 0, report, cancelled.get()));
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
