#pragma once
// Weighing a whole bill for the window: its lines cut into blocks that
// several threads weigh, each with its own LineWeigher, the answers in the
// lines' order. A large bill is weighed by BillLoader on a thread of its
// own, which reports its progress and hands the weighed lines to the
// window's thread, so that the window keeps answering meanwhile.

#include "bill/billfile.h"
#include "bill/line.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace tav::ui {

struct WeighedLines {
    std::vector<bill::FileLine> lines;
    std::vector<bill::LineAnswer> answers; // one per line, in order
};

// Every line's answer as the model gives it. `threads` 0: one per core, up
// to 8. `progress` (lines weighed so far) is called on the calling thread;
// once `cancelled` holds, the answers stop short.
WeighedLines weighLines(std::vector<bill::FileLine> lines, unsigned threads = 0,
                        const std::function<void(std::size_t)>& progress = {},
                        const std::atomic<bool>* cancelled = nullptr);

class BillLoader final : public QObject {
    Q_OBJECT

public:
    explicit BillLoader(QObject* parent = nullptr);
    // Stops the weighing and waits for its thread.
    ~BillLoader() override;

    // Starts weighing `lines`, dropping any weighing still running.
    void start(std::vector<bill::FileLine> lines);
    void cancel();
    bool running() const { return m_thread.joinable(); }
    // The weighed lines, once finished() has come.
    WeighedLines take() { return std::move(m_result); }

signals:
    void progressed(qint64 weighed, qint64 total);
    void finished();

private:
    void join();

    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    WeighedLines m_result;
    unsigned m_generation = 0; // which start() a report belongs to
};

} // namespace tav::ui
